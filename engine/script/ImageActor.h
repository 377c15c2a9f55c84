#pragma once

#include "engine/script/Actor.h"
#include "engine/script/ActorImage.h"
#include "engine/script/Script.h"

#include <cstdint>
#include <memory>

namespace corvala::script {

class ImageLoader;
class ScriptThread;

// One picture on the stage: a position (its centre, in viewport pixels), a scale
// that fits it into its allowed box, an animation scale on top of that, an
// opacity, and the script thread that drives it.
//
// The image worker reads the resource location, image data and fit size from its
// own thread while the show runs; those are set before the show starts, and only
// the fit factor may change during play.
class ImageActor : public Actor {
public:
    explicit ImageActor(ScriptThread& thread);
    // A copy shares the thread and the in-memory picture data but not the loaded
    // picture, which has exactly one owner.
    ImageActor(const ImageActor& other);
    ImageActor& operator=(const ImageActor&) = delete;
    ~ImageActor() override;

    void addSDLStatement(SDLStatement& statement) override { m_script.addStatement(statement); }
    void enterStage() override;
    void exitStage() override;
    bool updateFrame(int frame) override;
    bool getDimension(int& w, int& h) const override;
    bool getScaleToFitDimension(int& w, int& h) const override;
    ActorImage* getImage() const override { return m_image.get(); }
    Position getPosition() const override { return m_position; }
    void setPosition(const Position& position) override { m_position = position; }
    base::ResourceLocation getResourceLocation() const override { return m_resourceLocation; }
    void setResourceLocation(const base::ResourceLocation& location) override { m_resourceLocation = location; }
    void getScale(float& sx, float& sy) const override
    {
        sx = m_scaleX;
        sy = m_scaleY;
    }
    void setScale(float sx, float sy) override
    {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    float getScaleToFitScale() const override { return m_scaleToFitScale; }
    Stage* getStage() const override { return m_stage; }
    void setStage(Stage* stage) override { m_stage = stage; }
    const Script& getScript() override { return m_script; }
    float getZRotation() const override { return m_zRotation; }
    void setZRotation(float rotation) override { m_zRotation = rotation; }
    IntRange<0, 100> getOpacity() const override { return m_opacity; }
    void setOpacity(const IntRange<0, 100>& opacity) override { m_opacity = opacity; }
    unsigned int getImageId() const override { return m_imageId; }

    ScriptThread& getScriptThread() const { return m_thread; }
    // Scales the picture down (never up) to fit maxW x maxH.
    void setScaleToFit(int maxW, int maxH);
    void unsetScaleToFit() { m_scaleToFitScale = 1.0f; }
    // The picture's size before it is loaded.
    void setDimension(int w, int h);
    void setImageId(unsigned id) { m_imageId = id; }
    // An encoded picture in memory, used instead of the resource location; not owned.
    void setImageData(unsigned char* data, std::uint64_t size)
    {
        m_imageData = data;
        m_imageDataSize = size;
    }
    unsigned char* getImageData() const { return m_imageData; }
    std::uint64_t getImageDataSize() const { return m_imageDataSize; }

    static void setImageLoader(ImageLoader* loader) { s_imageLoader = loader; }
    static ImageLoader* getImageLoader() { return s_imageLoader; }

    // The camera's image cache loads and drops the picture through these.
    bool loadCameraImage();
    void releaseImage() { m_image.reset(); }

private:
    std::unique_ptr<ActorImage> m_image;
    bool m_hasDimension = false;
    int m_width = -1;
    int m_height = -1;
    base::ResourceLocation m_resourceLocation;
    float m_scaleToFitScale = 1.0f;
    Position m_position;
    Stage* m_stage = nullptr;
    float m_zRotation = 0.0f;
    Script m_script;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    IntRange<0, 100> m_opacity = 100;
    ScriptThread& m_thread;
    unsigned int m_imageId = 0;
    unsigned char* m_imageData = nullptr;
    std::uint64_t m_imageDataSize = 0;

    static ImageLoader* s_imageLoader;
};

} // namespace corvala::script
