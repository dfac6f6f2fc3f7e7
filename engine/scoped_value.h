// A temporary override of one variable: the guard sets it and puts the old
// value back when it goes, on every way out of the scope.
#pragma once

template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& var, T value) : var_(var), old_(var) { var_ = value; }
  ~ScopedValue() { var_ = old_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& var_;
  T old_;
};
