#pragma once

namespace corvala::script {

class Actor;

// A declarative animation statement, active over frames startFrame..startFrame +
// duration inclusive, interpolating linearly over that span. Statements run only
// when a client calls Script::updateFrame; the compiled shows do not use them.
// A Script never destroys its statements, and they are not deleted through this
// base (its destructor is protected for that reason).
class SDLStatement {
public:
    SDLStatement(const SDLStatement&) = default;

    Actor& getActor() const { return m_actor; }
    int getStartFrame() const { return m_startFrame; }
    void setStartFrame(int frame) { m_startFrame = frame; }
    int getDuration() const { return m_duration; }
    void setDuration(int frames) { m_duration = frames; }

    virtual void execute(int frame) = 0;

protected:
    explicit SDLStatement(Actor& actor) : m_actor(actor) {}
    ~SDLStatement() = default;

    // Fraction of the span reached at this frame. A span of 0 frames is complete
    // at its only frame.
    float progress(int frame) const;

private:
    int m_startFrame = 0;
    int m_duration = 0;
    Actor& m_actor;
};

} // namespace corvala::script
