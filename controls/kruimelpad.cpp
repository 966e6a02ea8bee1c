/*
 * Splits a path on backslashes into level boxes with separator boxes between them, growing the
 * click target level by level.
 */
#include "controls/kruimelpad.h"

#include <QStringList>

QList<TKruimel> KruimelBoxen(const QString& pad)
{
    QList<TKruimel> boxen;
    QString p = pad.trimmed();
    qsizetype begin = 0;
    qsizetype eind = p.size();
    while (begin < eind && p[begin] == u'\\') ++begin;
    while (eind > begin && p[eind - 1] == u'\\') --eind;
    p = p.mid(begin, eind - begin);
    if (p.isEmpty()) return boxen;

    const QStringList niveaus = p.split(u'\\');
    QString opgebouwd;
    for (qsizetype i = 0; i < niveaus.size(); ++i) {
        const QString& niveau = niveaus[i];
        // "A\B\C" gives A, a separator, B with target "A\B", a separator and C; A and C get an
        // empty target.
        if (!opgebouwd.isEmpty()) opgebouwd += u'\\';
        opgebouwd += niveau;
        const bool laatste = i == niveaus.size() - 1;
        // The first level is the return itself: never a link.
        boxen.append({niveau, laatste || i == 0 ? QString() : opgebouwd});
        if (!laatste) boxen.append({KruimelScheiding(), QString()});
    }
    return boxen;
}
