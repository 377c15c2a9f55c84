#include "kzoos/KzoMsg.h"

namespace corvala::kzoos {

// Nothing to release by default: the queue deletes the message after this call.
void KzoMsg::onDrop() {}

} // namespace corvala::kzoos
