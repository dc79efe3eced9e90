#pragma once
// Qt's own frames (its event dispatch, the delivery of its widgets' signals)
// are not written for an exception passing through them. Each entry point of
// ours that Qt calls (an event handler or filter, a slot of a Qt signal, a
// timer) runs its work through Guarded: an exception that stops the work is
// reported there, and the program goes on with its model.
#include <QObject>
#include <cstddef>
#include <functional>
#include <source_location>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vorn {

// The message for an exception that stopped an input's handling.
std::string FailureText(const std::string& cause);

// Reports the exception being handled; called from a catch block. While its
// message box is open (it runs events of its own), a second failure is
// written to the standard error instead, with the entry point `where`.
void ReportFailure(const char* where) noexcept;

template <class Work>
void Guarded(Work&& work, std::source_location where = std::source_location::current()) noexcept {
  try {
    std::forward<Work>(work)();
  } catch (...) {
    ReportFailure(where.function_name());
  }
}

// The same for a handler with a result: `failed` when the work was stopped.
template <class Result, class Work>
Result Guarded(Result failed, Work&& work, std::source_location where = std::source_location::current()) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (...) {
    ReportFailure(where.function_name());
    return failed;
  }
}

// The same, with what a stopped handler leaves instead: `failed()`, called
// after the report (an event refused, for one).
template <class Work, class Failed>
auto GuardedOr(Work&& work, Failed&& failed,
               std::source_location where = std::source_location::current()) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (...) {
    ReportFailure(where.function_name());
    return std::forward<Failed>(failed)();
  }
}

namespace detail {

template <class Slot, class Args, class Indexes>
struct TakesLeading;
template <class Slot, class Args, std::size_t... I>
struct TakesLeading<Slot, Args, std::index_sequence<I...>>
    : std::is_invocable<Slot&, decltype(std::get<I>(std::declval<Args&>()))...> {};

// Calls the slot with as many of the signal's first arguments as it takes, as Qt does.
template <std::size_t N, class Slot, class Args>
void CallWithLeading(Slot& slot, Args& args) {
  if constexpr (N > 0 && !TakesLeading<Slot, Args, std::make_index_sequence<N>>::value)
    CallWithLeading<N - 1>(slot, args);
  else
    [&]<std::size_t... I>(std::index_sequence<I...>) { std::invoke(slot, std::get<I>(args)...); }(
        std::make_index_sequence<N>());
}

}  // namespace detail

// A slot that runs the given one guarded.
template <class Slot>
auto GuardedSlot(Slot slot) {
  return [slot = std::move(slot)](auto&&... args) mutable -> void {
    Guarded([&] {
      auto given = std::forward_as_tuple(args...);
      detail::CallWithLeading<sizeof...(args)>(slot, given);
    });
  };
}

// QObject::connect, with the slot (a callable, or a member function of the
// receiver) guarded. Slots on Qt's own signals (a widget's, a menu's, a
// timer's, the application's) are connected through this. A signal of ours,
// sent in the middle of a command, reaches its slots unguarded: what stops
// them stops the command, which the entry point that started it reports.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection Connect(Sender* sender, Signal signal, Receiver* receiver, Slot slot,
                                Qt::ConnectionType type = Qt::AutoConnection) {
  if constexpr (std::is_member_function_pointer_v<Slot>) {
    auto bound = [receiver, slot](auto&&... args) -> decltype(std::invoke(slot, receiver, args...)) {
      return std::invoke(slot, receiver, args...);
    };
    return QObject::connect(sender, signal, receiver, GuardedSlot(std::move(bound)), type);
  } else {
    return QObject::connect(sender, signal, receiver, GuardedSlot(std::move(slot)), type);
  }
}

}  // namespace vorn
