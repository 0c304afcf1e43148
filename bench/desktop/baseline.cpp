// The start-up and memory baseline: the bare Qt Widgets program, one window
// with one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Baseline"));
  label.resize(506, 258);
  label.show();
  return app.exec();
}
