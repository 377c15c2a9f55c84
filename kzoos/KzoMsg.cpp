#include "kzoos/KzoMsg.h"

namespace corvala::kzoos {

void KzoMsg::onDrop()
{
    delete this; // the queue owns a message from sendMsg on, see the class comment
}

} // namespace corvala::kzoos
