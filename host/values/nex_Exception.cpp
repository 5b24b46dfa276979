/*
 * Stores the message that what() exposes; its pointer is valid only while the exception lives.
 */
#include "values/nex_Exception.h"

#include <utility>

nex_Exception::nex_Exception(std::string text) : message(std::move(text)) {}

const char* nex_Exception::what() const noexcept { return message.c_str(); }
