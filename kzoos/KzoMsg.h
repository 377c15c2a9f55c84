#pragma once

namespace corvala::kzoos {

class KzoMsgQ;

// One unit of work for a KzoMsgQ's worker. A sender allocates a message with new
// and hands it to sendMsg; from then on the queue owns it: after process() it calls
// onDrop(), and so it does for a message still waiting when the queue is destroyed.
// The default onDrop deletes the message.
class KzoMsg {
public:
    KzoMsg(const KzoMsg&) = delete;
    KzoMsg& operator=(const KzoMsg&) = delete;

    // The message's work, run on the worker thread.
    virtual void process() = 0;

protected:
    KzoMsg() = default;
    virtual ~KzoMsg() = default;
    virtual void onDrop();

    friend class KzoMsgQ;
};

} // namespace corvala::kzoos
