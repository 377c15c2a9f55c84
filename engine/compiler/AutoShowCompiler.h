#pragma once

#include "engine/compiler/AutoShowParams.h"

#include <string>

namespace corvala::script {
class ImageActor;
class ScriptThread;
class Stage;
} // namespace corvala::script

namespace corvala::compiler {

class ProgramWriter;

// Turns a list of pictures and the show parameters into a show: one ImageActor per
// picture on the stage, each with a program that waits for its group's turn,
// enters, runs a randomly chosen transition in, stands at its on-screen position,
// runs a randomly chosen transition out, leaves, and when the show repeats waits
// for the next cycle and starts over.
//
// Compilation is incremental so that large shows do not block the user interface:
// beginUpdateShow() says how many steps it takes, then stepUpdateShow() is called
// until it returns true. The first step lets the subclass prepare (for instance
// destroy the actors of an earlier compilation); every further step compiles one
// group of pictures. A subclass supplies the pictures and makes the actors.
class AutoShowCompiler {
public:
    AutoShowCompiler(const AutoShowCompiler&) = default;
    virtual ~AutoShowCompiler() = default;

    virtual int getNumImages() const = 0;
    // A new actor for picture index (0-based) with its own new script thread from the
    // show's runtime environment, and its resource location or image data set.
    virtual script::ImageActor* createImageActor(int index) = 0;
    // One step of preparation; true when compilation may begin.
    virtual bool prepareShowUpdate() = 0;
    // Starts a compilation; returns the number of stepUpdateShow calls it needs.
    virtual int beginUpdateShow();

    // One step; true once the show is complete.
    bool stepUpdateShow();
    void setRepeatShow(bool repeat) { m_repeatShow = repeat; }
    bool getRepeatShow() const { return m_repeatShow; }

protected:
    AutoShowCompiler(script::Stage& stage, const AutoShowParams& params, bool repeatShow)
        : m_stage(stage), m_params(params), m_repeatShow(repeatShow)
    {
    }

    // Takes every actor off the stage, for a rewind.
    void clearStage();
    script::Stage& getStage() const { return m_stage; }
    const AutoShowParams& getParams() const { return m_params; }

private:
    enum class Direction { In, Out };

    int getNumIntervals() const;
    int getImagesPerInterval() const;
    void updateShowStep(int index);
    void fitActor(script::ImageActor& actor) const;
    void cycleCentroidPos(script::ScriptThread& thread, int start, int step);
    void randomTransInEffect(ProgramWriter& w);
    void randomTransOutEffect(ProgramWriter& w);
    bool hasEffect(Direction dir, int code) const;
    void writeRandomEffect(ProgramWriter& w, Direction dir) const;
    void writeEffectBlocks(ProgramWriter& w, Direction dir, int frames) const;

    script::Stage& m_stage;
    const AutoShowParams& m_params;
    // Every picture's program has the same shape, so the last one's length sizes
    // the next one's arrays up front.
    int m_programLengthHint = 0;
    int m_labelCountHint = 0;
    int m_prepared = 0;
    int m_interval = 0;
    bool m_repeatShow;
};

} // namespace corvala::compiler
