// The floor of the start-up benchmark: a fresh process of the least Qt
// program that paints one window. It prints the time of its first paint on
// the monotonic clock in nanoseconds and ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (m_painted) return;
    m_painted = true;
    QTimer::singleShot(0, [] {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      std::fflush(stdout);
      QApplication::exit(0);
    });
  }

 private:
  bool m_painted = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  Window window;
  window.resize(1024, 768);
  window.show();
  return QApplication::exec();
}
