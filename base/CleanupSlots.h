#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

namespace corvala::base {

// The paths of files to remove when the program is interrupted, kept where an
// interruption handler may read them at any moment: fixed slots of plain memory
// whose state says when a path is complete, so the handler needs no lock and no
// allocation. A handful is plenty: a program writes one or two files at a time.
// Char is the system's path character, Length the longest path it takes.
template <typename Char, std::size_t Length> class CleanupSlots {
public:
    // A slot to give back, or -1 when the path is too long or every slot is taken.
    int add(const Char* path, std::size_t length)
    {
        if (length >= Length) {
            return -1;
        }
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            int expected = Free;
            if (m_slots[i].state.compare_exchange_strong(expected, Filling, std::memory_order_acq_rel)) {
                std::memcpy(m_slots[i].path, path, length * sizeof(Char));
                m_slots[i].path[length] = Char(0);
                m_slots[i].state.store(Ready, std::memory_order_release);
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void remove(int slot)
    {
        if (slot >= 0 && static_cast<std::size_t>(slot) < m_slots.size()) {
            m_slots[static_cast<std::size_t>(slot)].state.store(Free, std::memory_order_release);
        }
    }

    // Calls removeFile with each complete path; safe inside a signal handler as
    // long as removeFile is.
    template <typename Remove> void removeAll(Remove removeFile) const
    {
        for (const Slot& slot : m_slots) {
            if (slot.state.load(std::memory_order_acquire) == Ready) {
                removeFile(slot.path);
            }
        }
    }

private:
    enum SlotState : int { Free, Filling, Ready };
    struct Slot {
        std::atomic<int> state{Free};
        Char path[Length];
    };
    std::array<Slot, 16> m_slots;
};

} // namespace corvala::base
