/*
 * Works out the names and captions around saving a document. MaakOpslaanKeuze turns the dialog's
 * answer into a choice, which ZetDocumentNaOpslaan then applies to the document; nothing is
 * written to disk here.
 */
#include "print/rtfeditor.h"

#include "foundation/bestanden.h"
#include "print/winrtf.h"

#include <QFileInfo>

QString EditorCaption(const TRTFDocInfo& document)
{
    QString c = QStringLiteral("Tekstverwerker  -  ") + (document.NietOpgeslagen ? document.Titel : document.Bestandsnaam);
    if (document.AlleenLezen) c += QStringLiteral(" (alleen-lezen)");
    return c;
}

QString BestandsnaamVanTitel(const QString& titel)
{
    QString naam;
    for (const QChar c : titel) {
        const char16_t u = c.unicode();
        // The gaps between the ranges drop quotes, slashes, colons, dots and everything beyond
        // ASCII: "Brief 1/2: café" becomes "Brief 12 caf". The result can be empty.
        const bool goed = u == ' ' || u == '!' || (u >= '#' && u <= ')') || (u >= '+' && u <= '-') ||
                          (u >= '0' && u <= '9') || u == ';' || u == '=' || (u >= '@' && u <= '[') ||
                          (u >= ']' && u <= '{') || u == '}' || u == '~';
        if (goed) naam += c;
    }
    return naam;
}

bool BiedtPdfAan(const QString& voorstel, bool kanPdf)
{
    // Only the last part of the path counts, not a folder's name.
    return kanPdf && !QFileInfo(voorstel).fileName().startsWith(QStringLiteral("aanbiedingsbrief"), Qt::CaseInsensitive);
}

TOpslaanKeuze MaakOpslaanKeuze(const QString& gekozen, bool pdfFilter, bool kanPdf)
{
    TOpslaanKeuze k;
    k.rtfNaam = ZetExtensie(gekozen, QStringLiteral(".rtf"));
    k.pdfNaam = ZetExtensie(gekozen, QStringLiteral(".pdf"));
    k.pdf = kanPdf && pdfFilter;
    return k;
}

void ZetDocumentNaOpslaan(TRTFDocInfo& document, const TOpslaanKeuze& keuze)
{
    if (keuze.pdf) return;
    // Only the last extension goes: "brief.v2.rtf" gives "brief.v2".
    document.Titel = QFileInfo(keuze.rtfNaam).completeBaseName();
    document.Bestandsnaam = keuze.rtfNaam;
    document.NietOpgeslagen = false;
    document.AlleenLezen = false;
}
