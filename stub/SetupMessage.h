#pragma once

#include <functional>
#include <string>

namespace corvala::stub {

// The installer's message boxes: an exclamation for what went wrong, an
// information mark for a saver that was installed.
enum class MessageIcon { Warning, Information };

// Shows a message and returns once the user has read it; a seam so that the
// dialog, the terminal and tests each show messages their own way.
using Notify = std::function<void(MessageIcon, const std::string&)>;

} // namespace corvala::stub
