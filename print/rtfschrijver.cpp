#include "print/rtfschrijver.h"

#include "print/rtftekst.h"

#include <QColor>
#include <QTextBlock>
#include <QTextFragment>

#include <cmath>

namespace {

struct TTabellen {
    QStringList lettertypen;
    QList<QColor> kleuren;  // without the automatic colour at index 0

    int Lettertype(const QString& naam)
    {
        qsizetype i = lettertypen.indexOf(naam);
        if (i < 0) {
            lettertypen << naam;
            i = lettertypen.size() - 1;
        }
        return static_cast<int>(i);
    }
    int Kleur(const QColor& kleur)
    {
        qsizetype i = kleuren.indexOf(kleur);
        if (i < 0) {
            kleuren << kleur;
            i = kleuren.size() - 1;
        }
        return static_cast<int>(i) + 1;
    }
};

QString Escape(const QString& tekst) { return QString::fromLatin1(RtfTekst(tekst, TRtfTekstVorm::Document)); }

QString Fragment(const QTextFragment& fragment, TTabellen& tabellen, bool kop)
{
    const QTextCharFormat f = fragment.charFormat();
    QString code = QStringLiteral("{\\plain");
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty()) code += QStringLiteral("\\f") + QString::number(tabellen.Lettertype(families.first()));
    if (f.fontPointSize() > 0) code += QStringLiteral("\\fs") + QString::number(std::lround(f.fontPointSize() * 2));
    if (f.fontWeight() >= QFont::Bold) code += QStringLiteral("\\b");
    if (f.fontItalic()) code += QStringLiteral("\\i");
    if (f.fontUnderline()) code += QStringLiteral("\\ul");
    if (f.fontStrikeOut()) code += QStringLiteral("\\strike");
    if (f.foreground().style() != Qt::NoBrush) code += QStringLiteral("\\cf") + QString::number(tabellen.Kleur(f.foreground().color()));
    if (f.background().style() != Qt::NoBrush) code += QStringLiteral("\\cb") + QString::number(tabellen.Kleur(f.background().color()));
    code += QLatin1Char(' ');
    QString tekst = fragment.text();
    if (kop && tekst.contains(kRtfPaginaMerk)) {
        const QStringList delen = tekst.split(kRtfPaginaMerk);
        tekst.clear();
        for (qsizetype i = 0; i < delen.size(); ++i) {
            if (i > 0) tekst += QStringLiteral("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}");
            tekst += Escape(delen[i]);
        }
        return code + tekst + QLatin1Char('}');
    }
    return code + Escape(tekst) + QLatin1Char('}');
}

// The paragraph's properties as they follow "\pard".
QString ParagraafCodes(const QTextBlockFormat& bf)
{
    QString codes = QStringLiteral("\\pard");
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) codes += QStringLiteral("\\qc");
    else if (a & Qt::AlignRight) codes += QStringLiteral("\\qr");
    else if (a & Qt::AlignJustify) codes += QStringLiteral("\\qj");
    // Spacing and tab positions are kept in pixels of 96 per inch: 15 twips each.
    const auto twips = [](qreal pixels) { return QString::number(std::lround(pixels * 15)); };
    if (bf.topMargin() != 0) codes += QStringLiteral("\\sb") + twips(bf.topMargin());
    if (bf.bottomMargin() != 0) codes += QStringLiteral("\\sa") + twips(bf.bottomMargin());
    switch (bf.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        codes += QStringLiteral("\\sl%1\\slmult1").arg(std::lround(bf.lineHeight() * 240 / 100));
        break;
    case QTextBlockFormat::MinimumHeight: codes += QStringLiteral("\\sl") + twips(bf.lineHeight()) + QStringLiteral("\\slmult0"); break;
    case QTextBlockFormat::FixedHeight: codes += QStringLiteral("\\sl-") + twips(bf.lineHeight()) + QStringLiteral("\\slmult0"); break;
    default: break;
    }
    codes += RtfOnderrand(bf);
    for (const QTextOption::Tab& tab : RtfTabStops(bf)) {
        if (tab.type == QTextOption::RightTab) codes += QStringLiteral("\\tqr");
        else if (tab.type == QTextOption::CenterTab) codes += QStringLiteral("\\tqc");
        codes += QStringLiteral("\\tx") + twips(tab.position);
    }
    return codes;
}

QStringList Paragrafen(const QTextDocument& doc, TTabellen& tabellen, bool kop)
{
    QStringList regels;
    // Paragraph properties hold until the next \pard: a paragraph with the
    // properties of the one before it gets none of its own, so that a long
    // list of tab stops is written once, not per paragraph.
    int vorigeOpmaak = -1;
    QString vorigeCodes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        QString regel;
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) regel += QStringLiteral("\\page");
        if (b.blockFormatIndex() != vorigeOpmaak) {
            QString codes = ParagraafCodes(bf);
            if (vorigeOpmaak < 0 || codes != vorigeCodes) {
                regel += codes;
                vorigeCodes = std::move(codes);
            }
            vorigeOpmaak = b.blockFormatIndex();
        }
        // The space ends the last control word; without one it would be text.
        if (!regel.isEmpty()) regel += QLatin1Char(' ');
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) regel += Fragment(it.fragment(), tabellen, kop);
        if (b.next().isValid()) regel += QStringLiteral("\\par");
        regels << regel;
    }
    return regels;
}

}  // namespace

QStringList SchrijfRtf(const TRtfDocument& document) { return SchrijfRtf(*document.tekst, document.kop.get(), document); }

QStringList SchrijfRtf(const QTextDocument& inhoud, const QTextDocument* kopDocument, const TRtfDocument& document)
{
    TTabellen tabellen;
    QStringList kop;
    if (kopDocument && !kopDocument->isEmpty()) {
        kop = Paragrafen(*kopDocument, tabellen, true);
        kop.prepend(QStringLiteral("{\\header"));
        kop << QStringLiteral("}");
    }
    const QStringList tekst = Paragrafen(inhoud, tabellen, false);

    QString begin = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0");
    if (document.standaardTab > 0) begin += QStringLiteral("\\deftab") + QString::number(document.standaardTab);
    QStringList regels{begin};
    QString lettertypen = QStringLiteral("{\\fonttbl");
    for (qsizetype i = 0; i < tabellen.lettertypen.size(); ++i)
        lettertypen += QStringLiteral("{\\f") + QString::number(i) + QStringLiteral("\\fnil ") + Escape(tabellen.lettertypen[i]) +
                       QStringLiteral(";}");
    regels << lettertypen + QLatin1Char('}');
    QString kleuren = QStringLiteral("{\\colortbl;");
    for (const QColor& k : tabellen.kleuren)
        kleuren += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(k.red()).arg(k.green()).arg(k.blue());
    regels << kleuren + QLatin1Char('}');
    regels << QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7%8%9")
                  .arg(document.papierB)
                  .arg(document.papierH)
                  .arg(document.margL)
                  .arg(document.margR)
                  .arg(document.margT)
                  .arg(document.margB)
                  .arg(document.liggend ? QStringLiteral("\\landscape") : QString())
                  .arg(document.kopNietOpEerstePagina ? QStringLiteral("\\titlepg") : QString())
                  .arg(document.kopAfstand != 720 ? QStringLiteral("\\headery") + QString::number(document.kopAfstand) : QString());
    regels << kop << tekst << QStringLiteral("}");
    return regels;
}
