#include "engine/script/ImageActor.h"
#include "engine/script/OpCodes.h"

#include <algorithm>

namespace corvala::script {

PlaceOpCode PlaceOpCode::theOpCode;
OnStageOpCode OnStageOpCode::theOpCode;
OffStageOpCode OffStageOpCode::theOpCode;
SetOpacityOpCode SetOpacityOpCode::theOpCode;
SetScaleOpCode SetScaleOpCode::theOpCode;

namespace {

// Actor operands are pointers pushed by PushOpCode::newOpCode(ImageActor*); any
// other value names no actor and the opcode does nothing to it.
ImageActor* actorOf(const ValueObj& value)
{
    return static_cast<ImageActor*>(value.toPtr());
}

} // namespace

int PlaceOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    ImageActor* actor = actorOf(v);
    pop(thread, v);
    const int x = v.toInt();
    pop(thread, v);
    const int y = v.toInt();
    if (actor != nullptr) {
        actor->setPosition(Position(x, y));
    }
    return pc + 1;
}

int OnStageOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    if (ImageActor* actor = actorOf(v)) {
        actor->enterStage();
    }
    return pc + 1;
}

int OffStageOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    if (ImageActor* actor = actorOf(v)) {
        actor->exitStage();
    }
    return pc + 1;
}

int SetOpacityOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    // A program may compute any number; opacity is clamped into 0..100 here, where
    // it becomes a ranged value.
    const int opacity = std::clamp(v.toInt(), 0, 100);
    pop(thread, v);
    if (ImageActor* actor = actorOf(v)) {
        actor->setOpacity(opacity);
    }
    return pc + 1;
}

int SetScaleOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const float scale = v.toFloat();
    pop(thread, v);
    if (ImageActor* actor = actorOf(v)) {
        actor->setScale(scale, scale);
    }
    return pc + 1;
}

} // namespace corvala::script
