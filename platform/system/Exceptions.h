#pragma once
// The platform's error classes. Every error the system raises is one of these;
// the application's guard shows what() (UTF-8) in a message box.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) { }
    std::string Message() const { return what(); }
};

// An operation that the object's current state does not allow.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A picture file or stream that cannot be read as the graphic it claims to be.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A graphic operation outside what the graphic holds (a scan line past the end).
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

// An allocation the platform refuses (a picture far too large).
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// A settings-file read or write that the system refused.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};
