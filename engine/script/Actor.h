/*
 * Declares the interface the engine uses for anything on stage: its script statements, stage entry
 * and exit, a per-frame program step, size, position, scale, rotation, opacity and loaded picture.
 * The two size queries report through out-parameters and, in ImageActor, return false when no size
 * is known.
 */
#pragma once

#include "base/ResourceLocation.h"
#include "engine/script/IntRange.h"
#include "engine/script/Position.h"

namespace corvala::script {

class ActorImage;
class Script;
class SDLStatement;
class Stage;

// Something that can be on stage. ImageActor is the only kind.
class Actor {
public:
    virtual ~Actor() = default;
    virtual void addSDLStatement(SDLStatement& statement) = 0;
    virtual void enterStage() = 0;
    virtual void exitStage() = 0;
    // Runs one frame of the actor's program; true once the program has ended.
    virtual bool updateFrame(int frame) = 0;
    virtual bool getDimension(int& w, int& h) const = 0;
    virtual bool getScaleToFitDimension(int& w, int& h) const = 0;
    virtual ActorImage* getImage() const = 0;
    virtual Position getPosition() const = 0;
    virtual void setPosition(const Position& position) = 0;
    virtual base::ResourceLocation getResourceLocation() const = 0;
    virtual void setResourceLocation(const base::ResourceLocation& location) = 0;
    virtual void getScale(float& sx, float& sy) const = 0;
    virtual void setScale(float sx, float sy) = 0;
    virtual float getScaleToFitScale() const = 0;
    virtual Stage* getStage() const = 0;
    virtual void setStage(Stage* stage) = 0;
    virtual const Script& getScript() = 0;
    virtual float getZRotation() const = 0;
    virtual void setZRotation(float rotation) = 0;
    // Opacity is a percentage held in a ranged int, so callers must clamp before constructing it.
    virtual IntRange<0, 100> getOpacity() const = 0;
    virtual void setOpacity(const IntRange<0, 100>& opacity) = 0;
    // The id passed to ImageLoader::releaseImage when the actor leaves the stage.
    virtual unsigned int getImageId() const = 0;
};

} // namespace corvala::script
