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

QStringList Paragrafen(const QTextDocument& doc, TTabellen& tabellen, bool kop)
{
    QStringList regels;
    // Paragraph properties hold until the next \pard: a paragraph with the
    // alignment and tab stops of the one before it gets none of its own, so
    // that a long list of tab stops is written once, not per paragraph.
    int vorigeOpmaak = -1;
    Qt::Alignment vorigeUitlijning;
    QList<QTextOption::Tab> vorigeTabs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        QString regel;
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) regel += QStringLiteral("\\page");
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (b.blockFormatIndex() != vorigeOpmaak) {
            const QList<QTextOption::Tab> tabs = bf.tabPositions();
            if (vorigeOpmaak < 0 || a != vorigeUitlijning || tabs != vorigeTabs) {
                regel += QStringLiteral("\\pard");
                if (a & Qt::AlignHCenter) regel += QStringLiteral("\\qc");
                else if (a & Qt::AlignRight) regel += QStringLiteral("\\qr");
                else if (a & Qt::AlignJustify) regel += QStringLiteral("\\qj");
                for (const QTextOption::Tab& tab : tabs) {
                    if (tab.type == QTextOption::RightTab) regel += QStringLiteral("\\tqr");
                    else if (tab.type == QTextOption::CenterTab) regel += QStringLiteral("\\tqc");
                    // Tab positions are kept in pixels of 96 per inch: 15 twips each.
                    regel += QStringLiteral("\\tx") + QString::number(std::lround(tab.position * 15));
                }
                vorigeUitlijning = a;
                vorigeTabs = tabs;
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

    QStringList regels{QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0")};
    QString lettertypen = QStringLiteral("{\\fonttbl");
    for (qsizetype i = 0; i < tabellen.lettertypen.size(); ++i)
        lettertypen += QStringLiteral("{\\f") + QString::number(i) + QStringLiteral("\\fnil ") + Escape(tabellen.lettertypen[i]) +
                       QStringLiteral(";}");
    regels << lettertypen + QLatin1Char('}');
    QString kleuren = QStringLiteral("{\\colortbl;");
    for (const QColor& k : tabellen.kleuren)
        kleuren += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(k.red()).arg(k.green()).arg(k.blue());
    regels << kleuren + QLatin1Char('}');
    regels << QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7%8")
                  .arg(document.papierB)
                  .arg(document.papierH)
                  .arg(document.margL)
                  .arg(document.margR)
                  .arg(document.margT)
                  .arg(document.margB)
                  .arg(document.liggend ? QStringLiteral("\\landscape") : QString())
                  .arg(document.kopNietOpEerstePagina ? QStringLiteral("\\titlepg") : QString());
    regels << kop << tekst << QStringLiteral("}");
    return regels;
}
