#pragma once
// The root of the system's objects and the event types that pass a sender.
// Every form, control and timer is a TObject, so a handler can be told which
// object called it.
#include <functional>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// A handler that is told only who called it.
using TNotifyEvent = std::function<void(TObject* Sender)>;
