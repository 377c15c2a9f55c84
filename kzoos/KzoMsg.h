#pragma once

namespace corvala::kzoos {

class KzoMsgQ;

// One unit of work for a KzoMsgQ's worker. A sender makes a message with
// std::make_unique and hands it to sendMsg; from then on the queue owns it. After
// process() the queue calls onDrop(), and so it does for a message still waiting
// when the queue is destroyed; the message is deleted as soon as onDrop returns.
class KzoMsg {
public:
    KzoMsg(const KzoMsg&) = delete;
    KzoMsg& operator=(const KzoMsg&) = delete;
    virtual ~KzoMsg() = default;

    // The message's work, run on the worker thread.
    virtual void process() = 0;

protected:
    KzoMsg() = default;
    // The queue's last call before it deletes the message, handled or not. The
    // message must not keep or free itself here: the queue's pointer owns it.
    virtual void onDrop();

    friend class KzoMsgQ;
};

} // namespace corvala::kzoos
