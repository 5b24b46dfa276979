#ifndef NEX_EXCEPTION_H
#define NEX_EXCEPTION_H

#include <exception>
#include <string>

// The host's exception: carries a message text meant for a person.
class nex_Exception : public std::exception {
public:
  explicit nex_Exception(std::string message);
  const char* what() const noexcept override;
  const std::string& Message() const { return message; }
private:
  std::string message;
};

#endif
