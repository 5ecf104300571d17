/*
 * Makes a QIcon whose engine holds a theme name and a fallback icon and passes painting, pixmap
 * and size requests on to one of the two. The choice is made anew in shown() at each request and
 * never cached.
 */
#include "app/ThemedIcon.h"

#include <utility>

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace lunvik {

namespace {

// Asks the theme at every use, so that a theme changed while the agent runs shows at once.
class ThemedIconEngine final : public QIconEngine {
 public:
  ThemedIconEngine(QString name, QIcon own) : name_(std::move(name)), own_(std::move(own)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    shown().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return shown().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return shown().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return shown().availableSizes(mode, state);
  }
  // QIcon clones its engine when a shared icon is about to be changed; the copy looks up the theme
  // for itself.
  QIconEngine* clone() const override { return new ThemedIconEngine(name_, own_); }
  QString iconName() override { return name_; }
  bool isNull() override { return shown().isNull(); }

 private:
  QIcon shown() const {
    QIcon themed = QIcon::fromTheme(name_);
    // A themed icon can be non-null and still offer no sizes to draw, so both are tested before
    // own_ is passed over.
    return themed.isNull() || themed.availableSizes().isEmpty() ? own_ : themed;
  }

  QString name_;
  QIcon own_;
};

}  // namespace

QIcon themedIcon(const char* themeName, const char* ownFile) {
  // QIcon takes ownership of the engine and deletes it.
  return QIcon(new ThemedIconEngine(QLatin1String(themeName), QIcon(QString::fromLatin1(ownFile))));
}

}  // namespace lunvik
