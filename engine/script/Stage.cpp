/*
 * Keeps a list of every actor and a second list of the actors on stage in drawing order, and steps
 * every actor by one frame. It converts the viewport from hundredths of a percent to pixels, and
 * the margin and scaling rules work on that pixel size. The viewport setter and the margin setter
 * each end by enforcing minimums. setViewportAsPct corrects the viewport before the margins,
 * because the margin check reads the viewport's pixel size. A stage size change rescales image
 * actors only when scaling on size change has been turned on.
 */
#include "engine/script/Stage.h"

#include "engine/script/Actor.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Truncate.h"

#include <algorithm>

namespace corvala::script {

// The smallest viewport extent, 10 % of the stage, and the smallest room inside
// the margins, in pixels.
constexpr int minViewportExtent = 1000;
constexpr int minInsideMargins = 25;

void Stage::addActor(Actor* actor)
{
    m_actors.push_back(actor);
    actor->setStage(this);
}

void Stage::removeAllActors()
{
    // The on-stage list is cleared too, so no actor stays drawn once it is no longer listed.
    m_actors.clear();
    m_onStage.clear();
}

Actor* Stage::getActorAt(int index) const
{
    // Any index outside 0..count-1, negatives included, gives nullptr.
    if (index < 0 || index >= getNumActors()) {
        return nullptr;
    }
    return m_actors[static_cast<std::size_t>(index)];
}

void Stage::enter(Actor* actor)
{
    // An actor already on stage keeps its place: entering twice would draw it twice
    // and leave a copy behind when it exits once.
    if (std::find(m_onStage.begin(), m_onStage.end(), actor) != m_onStage.end()) {
        return;
    }
    // The back of the list is drawn last, in front. For example, with [A, B] on stage, C entering
    // in front gives [A, B, C], and otherwise [C, A, B].
    if (m_transInFront) {
        m_onStage.push_back(actor);
    } else {
        m_onStage.push_front(actor);
    }
}

void Stage::exit(Actor* actor)
{
    // Exiting an actor that is not on stage does nothing. enter() keeps at most one copy of an
    // actor, so removing the first match takes it off completely.
    auto it = std::find(m_onStage.begin(), m_onStage.end(), actor);
    if (it != m_onStage.end()) {
        m_onStage.erase(it);
    }
}

void Stage::getActiveActors(std::list<Actor*>& actors) const
{
    // Appends to the caller's list without clearing it first.
    actors.insert(actors.end(), m_onStage.begin(), m_onStage.end());
}

bool Stage::updateFrame(int frame)
{
    m_currentFrame = frame;
    // Starting from true means a stage with no actors reports that every program has ended.
    bool allEnded = true;
    for (Actor* actor : m_actors) {
        allEnded = actor->updateFrame(frame) && allEnded; // every actor runs, ended or not
    }
    return allEnded;
}

void Stage::setStageDimension(int w, int h)
{
    m_width = w;
    m_height = h;
    // The viewport is a fraction of the stage, so its pixel size, and the room inside the margins,
    // follow the new width and height.
    if (m_scaleOnSizeChange) {
        scaleActorsToNewSize();
    }
}

void Stage::scaleActorsToNewSize()
{
    const int maxW = getWidthInsideMargins();
    const int maxH = getHeightInsideMargins();
    for (Actor* actor : m_actors) {
        // Only image actors are rescaled; other kinds of actor keep their size.
        if (auto* imageActor = dynamic_cast<ImageActor*>(actor)) {
            imageActor->setScaleToFit(maxW, maxH);
        }
    }
}

void Stage::setMargins(int left, int top, int right, int bottom)
{
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
    // The margins are checked only after all four are stored, so the values handed in may be
    // replaced.
    enforceMarginMinimums();
}

void Stage::getMargins(int& left, int& top, int& right, int& bottom) const
{
    left = m_marginLeft;
    top = m_marginTop;
    right = m_marginRight;
    bottom = m_marginBottom;
}

int Stage::getWidthInsideMargins() const
{
    Rect px;
    getViewportAsPixels(px);
    // For example, a stage 1000 wide with viewport 1000..9000 gives 100..900 px; with margins 30
    // and 5 this returns 900 - 5 - 30 - 100 = 765.
    return px.right - m_marginRight - m_marginLeft - px.left;
}

int Stage::getHeightInsideMargins() const
{
    Rect px;
    getViewportAsPixels(px);
    return px.bottom - m_marginBottom - m_marginTop - px.top;
}

void Stage::setViewportAsPct(const Rect& viewport)
{
    m_viewport = viewport;
    enforceVpMinimums();
    enforceMarginMinimums();
}

void Stage::getViewportAsPixels(Rect& viewport) const
{
    // Multiplying by 0.0001 turns hundredths of a percent into a fraction; for example, 1000 ×
    // 0.0001 × 1000 px = 100 px, truncated toward zero.
    viewport.left = truncToInt(m_viewport.left * 0.0001 * m_width);
    viewport.right = truncToInt(m_viewport.right * 0.0001 * m_width);
    viewport.top = truncToInt(m_viewport.top * 0.0001 * m_height);
    viewport.bottom = truncToInt(m_viewport.bottom * 0.0001 * m_height);
}

void Stage::enforceVpMinimums()
{
    // A reversed extent starts again from the left (top) edge; right or bottom may
    // end beyond 10000.
    if (m_viewport.right - m_viewport.left < 0) {
        m_viewport.left = 0;
        m_viewport.right = minViewportExtent;
    }
    if (m_viewport.right - m_viewport.left < minViewportExtent) {
        m_viewport.right = m_viewport.left + minViewportExtent;
    }
    if (m_viewport.bottom - m_viewport.top < 0) {
        m_viewport.top = 0;
        m_viewport.bottom = minViewportExtent;
    }
    if (m_viewport.bottom - m_viewport.top < minViewportExtent) {
        m_viewport.bottom = m_viewport.top + minViewportExtent;
    }
}

void Stage::enforceMarginMinimums()
{
    Rect px;
    getViewportAsPixels(px);
    if (getWidthInsideMargins() < minInsideMargins) {
        // Both margins of the axis are set equal so that the room left is about minInsideMargins.
        // For example, a 100 px viewport with margins 40 and 40 leaves 20, so both become trunc(75
        // × 0.5) = 37, leaving 26.
        m_marginLeft = m_marginRight = truncToInt((px.right - px.left - minInsideMargins) * 0.5);
    }
    if (getHeightInsideMargins() < minInsideMargins) {
        m_marginTop = m_marginBottom = truncToInt((px.bottom - px.top - minInsideMargins) * 0.5);
    }
}

} // namespace corvala::script
