// Draws the two status icons of the agent: a dictation recorder, and the same recorder with a red error badge.
// Run: lunvik_draw_icons OUTPUT_FOLDER. The PNG files it writes are committed next to this program.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

constexpr int kSize = 64;

// A light body with a dark outline reads on light and on dark panels alike.
void drawRecorder(QPainter& p) {
  const QRectF body(17.5, 3.5, 29, 57);
  QLinearGradient fill(body.topLeft(), body.topRight());
  fill.setColorAt(0, QColor(0xf4, 0xf6, 0xf8));
  fill.setColorAt(1, QColor(0xc9, 0xce, 0xd6));
  p.setPen(QPen(QColor(0x1f, 0x23, 0x29), 4));
  p.setBrush(fill);
  p.drawRoundedRect(body, 10, 10);

  // Microphone grille.
  p.setPen(QPen(QColor(0x1f, 0x23, 0x29), 3.2, Qt::SolidLine, Qt::RoundCap));
  for (double y : {12.0, 18.0, 24.0}) p.drawLine(QPointF(25, y), QPointF(39, y));

  // Display.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x23, 0x29));
  p.drawRoundedRect(QRectF(23, 30, 18, 9), 2, 2);

  // Record button.
  p.setBrush(QColor(0xd9, 0x2d, 0x20));
  p.drawEllipse(QPointF(32, 50), 5.5, 5.5);
}

void drawErrorBadge(QPainter& p) {
  const QPointF centre(47, 47);
  p.setPen(QPen(Qt::white, 3));
  p.setBrush(QColor(0xe0, 0x1b, 0x24));
  p.drawEllipse(centre, 15, 15);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(centre.x() - 2.5, centre.y() - 10, 5, 13), 2.5, 2.5);
  p.drawEllipse(QPointF(centre.x(), centre.y() + 7.5), 2.8, 2.8);
}

QImage draw(bool error) {
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  drawRecorder(p);
  if (error) drawErrorBadge(p);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const bool ok = draw(false).save(folder + QStringLiteral("/lunvik-tray.png")) &&
                  draw(true).save(folder + QStringLiteral("/lunvik-tray-error.png"));
  return ok ? 0 : 1;
}
