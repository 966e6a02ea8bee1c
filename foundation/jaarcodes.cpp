/*
 * Replaces four-character year codes in one pass from left to right, with texts from
 * Belastingjaar() or, for other codes, from the form.
 */
#include "foundation/jaarcodes.h"

#include "foundation/belastingjaar.h"

QString VervangJaarCodes(const QString& tekst, const std::function<QString(QChar)>& formCode)
{
    QString s = tekst;
    const TBelastingjaar& bj = Belastingjaar();
    for (qsizetype i = 0; i + 4 <= s.size(); ++i) {
        if (s[i] != u'#' || s[i + 1] != u'#' || s[i + 2] != u'#') continue;
        const QChar c = s[i + 3];
        QString vervanging;
        if (c == u'#')
            vervanging = bj.JaarTekst;
        else if (c == u'+')
            vervanging = bj.ProgrammaJaarTekst;
        else if (c == u'-')
            vervanging = bj.VorigJaarTekst;
        else if (c == u'2')
            vervanging = bj.VolgendProgrammaJaarTekst;
        else
            vervanging = formCode ? formCode(c) : s.mid(i, 4);
        // The scan goes on at the second character of the replacement, so a "###x" left as it is
        // does not match again at the same place.
        s.replace(i, 4, vervanging);
    }
    return s;
}
