/*
 * Paints the whole splash picture before the QSplashScreen base is constructed, so the name and
 * version are fixed from then on and a QApplication must already exist.
 */
#include "shell/startscreen.h"

#include <QPainter>
#include <QPixmap>

namespace {
QPixmap Afbeelding(const QString& naam, const QString& versie)
{
    QPixmap beeld(460, 200);
    beeld.fill(QColor(0xF4, 0xF6, 0xF8));
    QPainter p(&beeld);
    p.setPen(QColor(0x30, 0x5A, 0x8C));
    // The outline is drawn one pixel beyond the given size, so 459 by 199 keeps it inside the 460
    // by 200 picture.
    p.drawRect(0, 0, beeld.width() - 1, beeld.height() - 1);
    QFont kop = p.font();
    kop.setPointSize(15);
    kop.setBold(true);
    p.setFont(kop);
    p.drawText(QRect(20, 40, 420, 70), Qt::AlignCenter | Qt::TextWordWrap, naam);
    QFont klein = p.font();
    klein.setPointSize(9);
    klein.setBold(false);
    p.setFont(klein);
    p.setPen(Qt::black);
    p.drawText(QRect(20, 120, 420, 24), Qt::AlignCenter, QStringLiteral("Versie ") + versie);
    p.drawText(QRect(20, 150, 420, 24), Qt::AlignCenter, QStringLiteral("Het programma wordt gestart..."));
    return beeld;
}
}  // namespace

TStartScherm::TStartScherm(const QString& naam, const QString& versie) : QSplashScreen(Afbeelding(naam, versie)) {}
