/*
 * Implements the opcodes that turn centroid position types into stage pixel coordinates. The calc
 * and interpolate opcodes pop their arguments from the thread's stack and get the actor's fit
 * size, the stage viewport size and the bottom margin from one helper. CentroidPosition then
 * computes x and y, and the opcode pushes y before x so that x ends on top. The cycle opcode keeps
 * its own list and cursor and pushes one type per run.
 */
#include "engine/script/Actor.h"
#include "engine/script/CentroidPosition.h"
#include "engine/script/OpCodes.h"
#include "engine/script/Rect.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"

namespace corvala::script {

CalcCentroidPosOpCode CalcCentroidPosOpCode::theOpCode;
InterpolateCentroidPosOpCode InterpolateCentroidPosOpCode::theOpCode;

namespace {

// What the position opcodes measure: the thread's actor at its fit size, in the
// stage viewport, with the stage's bottom margin. Anything missing counts as 0.
struct Measure {
    int areaW = 0;
    int areaH = 0;
    int margin = 0;
    int w = 0;
    int h = 0;
};

Measure measure(const ScriptThread& thread)
{
    Measure m;
    const Actor* actor = thread.getActor();
    if (actor == nullptr) {
        return m;
    }
    // The fit size is filled even when the actor has no stage; area and margin then stay 0.
    actor->getScaleToFitDimension(m.w, m.h);
    if (const Stage* stage = actor->getStage()) {
        Rect vp;
        stage->getViewportAsPixels(vp);
        m.areaW = vp.width();
        m.areaH = vp.height();
        int left = 0, top = 0, right = 0;
        // Only the bottom margin is kept; left, top and right go into locals that are dropped.
        stage->getMargins(left, top, right, m.margin);
    }
    return m;
}

} // namespace

int CalcCentroidPosOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    const Measure m = measure(thread);
    int x = 0, y = 0;
    CentroidPosition::determineXYPosition(static_cast<CentroidPositionType>(v.toInt()), m.areaW, m.areaH, m.margin, m.w,
                                          m.h, x, y);
    push(thread, ValueObj(y));
    push(thread, ValueObj(x));
    return pc + 1;
}

int InterpolateCentroidPosOpCode::execute(ScriptThread& thread, int pc)
{
    ValueObj v;
    pop(thread, v);
    // The arguments come off the stack in this order: from (on top), then to, then the fraction t.
    const auto from = static_cast<CentroidPositionType>(v.toInt());
    pop(thread, v);
    const auto to = static_cast<CentroidPositionType>(v.toInt());
    pop(thread, v);
    const float t = v.toFloat();
    const Measure m = measure(thread);
    int x = 0, y = 0;
    CentroidPosition::interpolateLocation(from, to, t, m.areaW, m.areaH, m.margin, m.w, m.h, x, y);
    push(thread, ValueObj(y));
    push(thread, ValueObj(x));
    return pc + 1;
}

ScriptOpCode* CycleCentroidPosOpCode::newOpCode(const std::vector<CentroidPositionType>& positions, int start, int step)
{
    return new CycleCentroidPosOpCode(positions, start, step); // freed by deleteThis
}

// A start outside the list wraps into it, like every later index.
CycleCentroidPosOpCode::CycleCentroidPosOpCode(const std::vector<CentroidPositionType>& positions, int start, int step)
    : m_positions(positions), m_start(0), m_step(step), m_index(0)
{
    const long long n = static_cast<long long>(m_positions.size());
    if (n > 0) {
        // A start of -1 with four positions gives ((-1 % 4) + 4) % 4 = 3, the last entry.
        m_start = static_cast<int>(((start % n) + n) % n);
    }
    m_index = m_start;
}

int CycleCentroidPosOpCode::execute(ScriptThread& thread, int pc)
{
    // An empty list pushes position 0 (Center).
    if (m_positions.empty()) {
        push(thread, ValueObj(0));
        return pc + 1;
    }
    push(thread, ValueObj(static_cast<int>(m_positions[static_cast<std::size_t>(m_index)])));
    const long long n = static_cast<long long>(m_positions.size());
    // Summing in long long keeps index plus step from overflowing int. Index 0 with step -1 over
    // four positions wraps to 3.
    m_index = static_cast<int>((((m_index + static_cast<long long>(m_step)) % n) + n) % n);
    return pc + 1;
}

} // namespace corvala::script
