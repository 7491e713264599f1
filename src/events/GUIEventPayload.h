#pragma once
// GUIEventPayload: the one value an interface event carries, or none.
//
//   dispatcher.NotifyEvent(GUIEventID::StartEvaluating, 0.75f);     // a float travels as float
//   void OnEvaluated(const GUIEventPayload& p) { float a = p.Get<float>(); }
//
// The value keeps its exact type: reading a float payload as an int, or a payload of none as
// anything, throws GUIEventPayload::TypeError. There is no conversion between number types.

#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace turnery {

class GUIEventPayload {
  public:
    /// Reading a payload as a type it does not hold.
    class TypeError : public std::logic_error {
      public:
        explicit TypeError(const std::string& message) : std::logic_error(message) {}
    };

    /// No payload.
    GUIEventPayload() = default;
    /// A payload holding `value` with its own type.
    template <typename T,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, GUIEventPayload>>>
    GUIEventPayload(T&& value)  // NOLINT(google-explicit-constructor): senders pass plain values
        : value_(std::forward<T>(value)) {}

    /// True when a value is held.
    bool HasValue() const { return value_.has_value(); }
    /// True when the held value is exactly of type T.
    template <typename T>
    bool Holds() const {
        return value_.has_value() && value_.type() == typeid(T);
    }
    /// The held value; throws TypeError when the payload holds none or another type.
    template <typename T>
    const T& Get() const {
        if (const T* value = std::any_cast<T>(&value_)) return *value;
        throw TypeError(std::string("event payload read as ") + typeid(T).name() + " holds " +
                        (value_.has_value() ? value_.type().name() : "no value"));
    }

  private:
    std::any value_;
};

}  // namespace turnery
