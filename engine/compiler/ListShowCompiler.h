#pragma once

#include "engine/compiler/AutoShowCompiler.h"

#include <memory>
#include <string>
#include <vector>

namespace corvala::script {
class ThreadRuntimeEnv;
}

namespace corvala::compiler {

// A show compiler over a plain list of pictures whose sizes are known up front. It
// owns the actors of its last compilation and destroys them, with their scripts,
// when a new compilation starts. Used where no project document exists: the command
// line, tests and benchmarks.
class ListShowCompiler final : public AutoShowCompiler {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::string path;
    };

    ListShowCompiler(script::Stage& stage, const AutoShowParams& params, bool repeatShow, script::ThreadRuntimeEnv& env,
                     std::vector<Picture> pictures);
    ~ListShowCompiler() override;

    int getNumImages() const override { return static_cast<int>(m_pictures.size()); }
    script::ImageActor* createImageActor(int index) override;
    bool prepareShowUpdate() override;

    // Runs every step of a compilation.
    void compileAll();
    // Puts the show back to its first frame without compiling it again.
    void rewind();

    script::ImageActor* getActor(int index) const;
    int getNumActors() const { return static_cast<int>(m_actors.size()); }

private:
    void destroyActors();

    script::ThreadRuntimeEnv& m_env;
    std::vector<Picture> m_pictures;
    std::vector<std::unique_ptr<script::ImageActor>> m_actors;
};

} // namespace corvala::compiler
