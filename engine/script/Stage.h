#pragma once

#include "engine/script/Rect.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace corvala::script {

class Actor;

// The model of one show: every actor, the actors on stage in drawing order (head
// drawn first, behind), the stage size, the viewport (the show area as a part of
// the stage, in hundredths of a percent), the margins kept free inside it, and the
// background settings the camera draws. The stage never owns its actors.
class Stage {
public:
    enum BackgroundImageType { NoBackgroundImage = 0, DesktopWallpaper = 1, CustomImage = 2 };
    enum BackgroundImageLayout { Centered = 0, Stretched = 1, Tiled = 2 };

    Stage() = default;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void addActor(Actor* actor);
    void removeAllActors();
    int getNumActors() const { return static_cast<int>(m_actors.size()); }
    Actor* getActorAt(int index) const;

    void enter(Actor* actor);
    void exit(Actor* actor);
    void takeAllOffStage() { m_onStage.clear(); }
    // Appends the on-stage actors in drawing order.
    void getActiveActors(std::list<Actor*>& actors) const;
    const std::list<Actor*>& getOnStage() const { return m_onStage; }

    // Runs one frame of every actor; true only when every program has ended.
    bool updateFrame(int frame);
    int getCurrentFrame() const { return m_currentFrame; }

    void setStageDimension(int w, int h);
    void getStageDimension(int& w, int& h) const
    {
        w = m_width;
        h = m_height;
    }
    void scaleActorsOnSizeChange(bool scale) { m_scaleOnSizeChange = scale; }

    void setMargins(int left, int top, int right, int bottom);
    void getMargins(int& left, int& top, int& right, int& bottom) const;
    int getWidthInsideMargins() const;
    int getHeightInsideMargins() const;

    void setViewportAsPct(const Rect& viewport);
    void getViewportAsPct(Rect& viewport) const { viewport = m_viewport; }
    void getViewportAsPixels(Rect& viewport) const;
    void resetViewport() { m_viewport = Rect{0, 0, 10000, 10000}; }

    void setBckgrndColor(unsigned long color) { m_backgroundColor = color; }
    unsigned long getBckgrndColor() const { return m_backgroundColor; }
    void setBackgroundImageType(BackgroundImageType type) { m_backgroundImageType = type; }
    BackgroundImageType getBackgroundImageType() const { return m_backgroundImageType; }
    void setBackgroundImageLayout(BackgroundImageLayout layout) { m_backgroundImageLayout = layout; }
    BackgroundImageLayout getBackgroundImageLayout() const { return m_backgroundImageLayout; }
    void setBackgroundImageFilename(const std::string& name) { m_backgroundImageFilename = name; }
    std::string getBackgroundImageFilename() const { return m_backgroundImageFilename; }
    void setPreserveBackgroundAspect(bool preserve) { m_preserveBackgroundAspect = preserve; }
    bool getPreserveBackgroundAspect() const { return m_preserveBackgroundAspect; }
    // Encoded background picture in memory, used instead of the file; not owned.
    void setBackgroundImageData(unsigned char* data, std::uint64_t size)
    {
        m_backgroundImageData = data;
        m_backgroundImageDataSize = size;
    }
    unsigned char* getBackgroundImageData() const { return m_backgroundImageData; }
    std::uint64_t getBackgroundImageDataSize() const { return m_backgroundImageDataSize; }
    void setBackgroundDims(unsigned w, unsigned h)
    {
        m_backgroundWidth = w;
        m_backgroundHeight = h;
    }
    unsigned getBackgroundWidth() const { return m_backgroundWidth; }
    unsigned getBackgroundHeight() const { return m_backgroundHeight; }

    // Whether an actor entering the stage goes in front of those on stage.
    void setTransInFront(bool inFront) { m_transInFront = inFront; }
    bool getTransInFront() const { return m_transInFront; }

private:
    void enforceMarginMinimums();
    void enforceVpMinimums();
    void scaleActorsToNewSize();

    std::vector<Actor*> m_actors;
    std::list<Actor*> m_onStage;
    int m_currentFrame = 0;
    int m_width = 100;
    int m_height = 100;
    bool m_scaleOnSizeChange = false;
    int m_marginLeft = 20;
    int m_marginTop = 20;
    int m_marginRight = 20;
    int m_marginBottom = 20;
    Rect m_viewport{0, 0, 10000, 10000};
    unsigned long m_backgroundColor = 0xFFFFFF; // COLORREF white: 0x00BBGGRR
    BackgroundImageType m_backgroundImageType = NoBackgroundImage;
    BackgroundImageLayout m_backgroundImageLayout = Centered;
    std::string m_backgroundImageFilename;
    bool m_preserveBackgroundAspect = false;
    unsigned char* m_backgroundImageData = nullptr;
    std::uint64_t m_backgroundImageDataSize = 0;
    unsigned m_backgroundWidth = 0;
    unsigned m_backgroundHeight = 0;
    bool m_transInFront = false;
};

} // namespace corvala::script
