// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>

namespace calc {

// Every error that ends a handler.  The class name and the message are what
// the user sees in the error box.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    [[nodiscard]] virtual const char* className() const noexcept = 0;
    // The whole message, even where the text it names holds a NUL byte.
    [[nodiscard]] const std::string& message() const noexcept { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EConvertError final : public Exception {
public:
    using Exception::Exception;
    [[nodiscard]] const char* className() const noexcept override { return "EConvertError"; }
};

// Faults of the floating-point arithmetic.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide final : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    [[nodiscard]] const char* className() const noexcept override { return "EZeroDivide"; }
};

class EInvalidOp final : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    [[nodiscard]] const char* className() const noexcept override { return "EInvalidOp"; }
};

class EOverflow final : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    [[nodiscard]] const char* className() const noexcept override { return "EOverflow"; }
};

// The text of the error box for a message: a full stop is added unless the
// message is empty or already ends in a character at or below '.' (compared as
// an unsigned byte).
std::string errorBoxText(const std::string& message);

}  // namespace calc
