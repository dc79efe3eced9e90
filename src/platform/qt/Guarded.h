#pragma once
// Qt's own frames (its event dispatch, the delivery of its widgets' signals)
// are not written for an exception passing through them. The guard stands at
// each place where Qt calls into the program, one place for each way in:
//
// - Events: a class that handles events (it overrides a handler such as
//   keyPressEvent or paintEvent, or reject() or showPopup(), which Qt calls
//   from its handlers) guards its event(), a scroll area its viewportEvent()
//   as well (the events of its viewport pass there), and a filter its
//   eventFilter():
//       bool CView::event(QEvent* e) { return vorn::GuardedEvent(e, [&] { return QWidget::event(e); }); }
//   The handlers run inside that guard and are not guarded themselves.
// - Any other virtual that Qt calls by itself (a model's data(),
//   inputMethodQuery(), setVisible(), sizeHint(), scrollContentsBy()) runs
//   its body through Guarded.
// - A slot on a Qt signal is connected through Connect, a job for later is
//   posted through Later. A signal of ours, sent in the middle of a command,
//   reaches its slots unguarded: what stops them stops the command, which the
//   entry point that started it reports.
//
// An exception that stops the work is reported here, and the program goes on
// with its model. A stopped entry point leaves nothing more to come of its
// input: its event is taken (event() and a filter answer true, and the event
// is accepted, so that no other widget acts on it) and a close it asked for
// is refused (the window stays); an entry point with another result answers
// an empty one.
#include <QEvent>
#include <QObject>
#include <QTimer>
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

// Runs the work of an entry point; stopped, it answers an empty result.
template <class Work>
auto Guarded(Work&& work, std::source_location where = std::source_location::current()) noexcept
    -> std::invoke_result_t<Work&> {
  try {
    return work();
  } catch (...) {
    ReportFailure(where.function_name());
    if constexpr (!std::is_void_v<std::invoke_result_t<Work&>>) return {};
  }
}

// Takes what a stopped handling of the event leaves: no other widget acts on
// it, and a close does not happen.
void TakeStoppedEvent(QEvent& event) noexcept;

// Runs the handling of an event (the work of event(), viewportEvent() or
// eventFilter()); stopped, the event is taken.
template <class Work>
bool GuardedEvent(QEvent* event, Work&& work, std::source_location where = std::source_location::current()) noexcept {
  try {
    return work();
  } catch (...) {
    ReportFailure(where.function_name());
    TakeStoppedEvent(*event);
    return true;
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

// A slot that runs the given one guarded.
template <class Slot>
auto GuardedSlot(Slot slot) {
  return [slot = std::move(slot)](auto&&... args) mutable -> void {
    Guarded([&] {
      auto given = std::forward_as_tuple(args...);
      CallWithLeading<sizeof...(args)>(slot, given);
    });
  };
}

}  // namespace detail

// QObject::connect for a slot on a Qt signal (a widget's, a menu's, a
// timer's, the application's): the slot (a callable, or a member function of
// the receiver) runs guarded.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection Connect(Sender* sender, Signal signal, Receiver* receiver, Slot slot,
                                Qt::ConnectionType type = Qt::AutoConnection) {
  if constexpr (std::is_member_function_pointer_v<Slot>) {
    auto bound = [receiver, slot](auto&&... args) -> decltype(std::invoke(slot, receiver, args...)) {
      return std::invoke(slot, receiver, args...);
    };
    return QObject::connect(sender, signal, receiver, detail::GuardedSlot(std::move(bound)), type);
  } else {
    return QObject::connect(sender, signal, receiver, detail::GuardedSlot(std::move(slot)), type);
  }
}

// Runs the job guarded once the events waiting now are handled, unless the
// context has gone by then.
template <class Job>
void Later(QObject* context, Job job) {
  QTimer::singleShot(0, context, detail::GuardedSlot(std::move(job)));
}

}  // namespace vorn
