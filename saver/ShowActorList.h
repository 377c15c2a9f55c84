#pragma once

#include <memory>
#include <vector>

namespace corvala::script {
class ImageActor;
class ThreadRuntimeEnv;
} // namespace corvala::script

namespace corvala::saver {

// The player's actors, one per picture of the archive, in archive order, with the
// runtime environment that owns their script threads.
class ShowActorList {
public:
    ShowActorList();
    ~ShowActorList();
    ShowActorList(const ShowActorList&) = delete;
    ShowActorList& operator=(const ShowActorList&) = delete;

    script::ImageActor* newActor();
    int getCount() const { return static_cast<int>(m_actors.size()); }
    script::ImageActor* getAt(int index) const;

private:
    std::unique_ptr<script::ThreadRuntimeEnv> m_env;
    std::vector<std::unique_ptr<script::ImageActor>> m_actors;
};

} // namespace corvala::saver
