#include "print/rtfschrijver.h"

#include "print/rtftekst.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QUrl>

#include <cmath>
#include <map>
#include <set>

namespace {

struct TTabellen {
    QStringList lettertypen;
    QList<QColor> kleuren;  // without the automatic colour at index 0
    std::set<int> merken;   // the notes whose mark in the text is written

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

QStringList Paragrafen(const QTextDocument& doc, TTabellen& tabellen, bool kop, const TRtfDocument* noten);

// A picture as its own bytes (one the program made or pasted as PNG), at its size in twips.
QString Afbeelding(const QTextImageFormat& f, const QTextDocument& doc)
{
    QByteArray data = f.property(kRtfBeeldData).toByteArray();
    QString soort = f.stringProperty(kRtfBeeldSoort);
    const QVariant bron = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage beeld = bron.value<QImage>();
    if (beeld.isNull()) beeld = bron.value<QPixmap>().toImage();
    if (data.isEmpty() || soort.isEmpty()) {
        if (beeld.isNull()) return {};
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        beeld.save(&buffer, "PNG");
        soort = QStringLiteral("png");
    }
    // Sizes are kept in pixels of 96 per inch: 15 twips each.
    const double breedte = f.width() > 0 ? f.width() : beeld.width(), hoogte = f.height() > 0 ? f.height() : beeld.height();
    QString code = QStringLiteral("{\\pict\\picwgoal%1\\pichgoal%2\\%3blip").arg(std::lround(breedte * 15)).arg(std::lround(hoogte * 15)).arg(soort);
    const QByteArray hex = data.toHex();
    // Lines of 128 digits: a reader takes line ends in the data as nothing.
    for (qsizetype i = 0; i < hex.size(); i += 128) code += QStringLiteral("\r\n") + QString::fromLatin1(hex.mid(i, 128));
    return code + QLatin1Char('}');
}

// The text of a header or footer with its page-number marks as PAGE fields.
QString MetPaginaVelden(const QString& tekst)
{
    static const struct {
        const QString& merk;
        const char* veld;
    } kMerken[] = {{kRtfPaginaMerk, "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}"},
                   {kRtfPaginaMerkRomeins, "{\\field{\\*\\fldinst PAGE \\\\* ROMAN}{\\fldrslt I}}"},
                   {kRtfPaginaMerkRomeinsKlein, "{\\field{\\*\\fldinst PAGE \\\\* roman}{\\fldrslt i}}"},
                   {kRtfPaginaMerkLetters, "{\\field{\\*\\fldinst PAGE \\\\* ALPHABETIC}{\\fldrslt A}}"},
                   {kRtfPaginaMerkLettersKlein, "{\\field{\\*\\fldinst PAGE \\\\* alphabetic}{\\fldrslt a}}"}};
    QString uit;
    qsizetype van = 0;
    for (;;) {
        qsizetype plek = -1;
        int welk = -1;
        for (int m = 0; m < static_cast<int>(std::size(kMerken)); ++m) {
            const qsizetype p = tekst.indexOf(kMerken[m].merk, van);
            if (p >= 0 && (plek < 0 || p < plek)) {
                plek = p;
                welk = m;
            }
        }
        if (plek < 0) break;
        uit += Escape(tekst.mid(van, plek - van)) + QLatin1String(kMerken[welk].veld);
        van = plek + kMerken[welk].merk.size();
    }
    return uit + Escape(tekst.mid(van));
}

QString Fragment(const QTextFragment& fragment, const QTextDocument& doc, TTabellen& tabellen, bool kop, const TRtfDocument* noten)
{
    const QTextCharFormat f = fragment.charFormat();
    if (f.isImageFormat()) {
        QString beelden;
        for (qsizetype i = 0; i < fragment.length(); ++i) beelden += Afbeelding(f.toImageFormat(), doc);
        return beelden;
    }
    QString code = QStringLiteral("{\\plain");
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty()) code += QStringLiteral("\\f") + QString::number(tabellen.Lettertype(families.first()));
    if (f.fontPointSize() > 0) code += QStringLiteral("\\fs") + QString::number(std::lround(f.fontPointSize() * 2));
    if (f.fontWeight() >= QFont::Bold) code += QStringLiteral("\\b");
    if (f.fontItalic()) code += QStringLiteral("\\i");
    if (f.fontUnderline()) code += QStringLiteral("\\ul");
    if (f.fontStrikeOut()) code += f.boolProperty(kRtfDubbelDoorgehaald) ? QStringLiteral("\\striked1") : QStringLiteral("\\strike");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) code += QStringLiteral("\\super");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) code += QStringLiteral("\\sub");
    if (f.foreground().style() != Qt::NoBrush) code += QStringLiteral("\\cf") + QString::number(tabellen.Kleur(f.foreground().color()));
    if (f.background().style() != Qt::NoBrush) {
        const QString arceer = f.stringProperty(kRtfArceerCode);
        code += QLatin1Char('\\') + (arceer.isEmpty() ? QStringLiteral("cb") : arceer) + QString::number(tabellen.Kleur(f.background().color()));
    }
    code += QLatin1Char(' ');
    // A footnote's mark: the automatic number, in the text followed by its
    // note. The mark is its run of text in the mark's format, whatever number
    // it shows: text typed beside it never takes that format. A mark whose
    // number was split by typing inside it is written once, where it begins.
    if (f.hasProperty(kRtfVoetnoot)) {
        const int index = f.intProperty(kRtfVoetnoot);
        if (noten && !tabellen.merken.insert(index).second) return {};
        QString uit = code + QStringLiteral("\\chftn}");
        if (noten && index >= 0 && static_cast<size_t>(index) < noten->voetnoten.size())
            uit += QStringLiteral("{\\footnote") + Paragrafen(*noten->voetnoten[static_cast<size_t>(index)], tabellen, true, nullptr).join(QLatin1String("\r\n")) +
                   QLatin1Char('}');
        return uit;
    }
    if (kop) return code + MetPaginaVelden(fragment.text()) + QLatin1Char('}');
    return code + Escape(fragment.text()) + QLatin1Char('}');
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

// The paragraphs of the text (with its notes), a header, a footer or a note (`kop`).
QStringList Paragrafen(const QTextDocument& doc, TTabellen& tabellen, bool kop, const TRtfDocument* noten)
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
            if (it.fragment().isValid()) regel += Fragment(it.fragment(), doc, tabellen, kop, noten);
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
    const auto gebied = [&](const char* woord, const QTextDocument* d) {
        if (!d || d->isEmpty()) return;
        kop << QStringLiteral("{\\") + QLatin1String(woord);
        kop << Paragrafen(*d, tabellen, true, nullptr);
        kop << QStringLiteral("}");
    };
    gebied("header", kopDocument);
    gebied("footer", document.voet.get());
    gebied("headerf", document.kopEerste.get());
    gebied("footerf", document.voetEerste.get());
    gebied("headerl", document.kopLinks.get());
    gebied("footerl", document.voetLinks.get());
    const QStringList tekst = Paragrafen(inhoud, tabellen, false, &document);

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
    regels << QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7%8%9%10%11")
                  .arg(document.papierB)
                  .arg(document.papierH)
                  .arg(document.margL)
                  .arg(document.margR)
                  .arg(document.margT)
                  .arg(document.margB)
                  .arg(document.liggend ? QStringLiteral("\\landscape") : QString())
                  .arg(document.kopNietOpEerstePagina ? QStringLiteral("\\titlepg") : QString())
                  .arg(document.kopAfstand != 720 ? QStringLiteral("\\headery") + QString::number(document.kopAfstand) : QString())
                  .arg(document.voetAfstand != 720 ? QStringLiteral("\\footery") + QString::number(document.voetAfstand) : QString())
                  .arg(document.linksEnRechts ? QStringLiteral("\\facingp") : QString());
    regels << kop << tekst << QStringLiteral("}");
    return regels;
}

QStringList NietBewaardInEditor(const QByteArray& rtf, const TRtfDocument& gelezen)
{
    if (!gelezen.nietGetekend.isEmpty()) return gelezen.nietGetekend;
    if (!IsLeesbareRtf(rtf)) return {QStringLiteral("opmaak die de tekstverwerker niet kan bewaren")};
    return {};
}

TRtfDocument RtfVanSelectie(const QTextCursor& selectie, const TRtfDocument& bron)
{
    TRtfDocument uit;
    uit.standaardTab = bron.standaardTab;
    QTextCursor(uit.tekst.get()).insertFragment(selectie.selection());
    // A picture without its bytes in its format takes them from the letter's own picture.
    const QTextDocument* van = selectie.document();
    for (QTextBlock b = uit.tekst->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat() && van) {
                const QUrl naam(f.toImageFormat().name());
                uit.tekst->addResource(QTextDocument::ImageResource, naam, van->resource(QTextDocument::ImageResource, naam));
            }
        }
    // The marks keep their numbers: every note goes along, the writer writes those the text points to.
    for (const auto& noot : bron.voetnoten) uit.voetnoten.emplace_back(noot->clone());
    return uit;
}

namespace {

// A change of a run of text: its place, length, new text and format.
struct TVervanging {
    int positie = 0, lengte = 0;
    QString tekst;
    QTextCharFormat opmaak;
};

// The footnote marks of a document in the order they stand: each run of
// text in a mark's format.
std::vector<TVervanging> Merken(const QTextDocument& doc)
{
    std::vector<TVervanging> merken;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().hasProperty(kRtfVoetnoot))
                merken.push_back({fragment.position(), fragment.length(), fragment.text(), fragment.charFormat()});
        }
    return merken;
}

// Gives the footnote marks of a document the indexes of `nieuw` (old index
// to new); a mark whose index is not in it is left out when `zonderNootWeg`.
void NummerMarkenOm(QTextDocument& doc, const std::map<int, int>& nieuw, bool zonderNootWeg)
{
    std::vector<TVervanging> vervangingen;
    for (TVervanging merk : Merken(doc)) {
        const auto naar = nieuw.find(merk.opmaak.intProperty(kRtfVoetnoot));
        if (naar != nieuw.end())
            merk.opmaak.setProperty(kRtfVoetnoot, naar->second);
        else if (zonderNootWeg)
            merk.tekst.clear();
        else
            continue;
        vervangingen.push_back(merk);
    }
    QTextCursor c(&doc);
    c.beginEditBlock();
    // From the last back: the places before each stay right.
    for (auto v = vervangingen.rbegin(); v != vervangingen.rend(); ++v) {
        c.setPosition(v->positie);
        c.setPosition(v->positie + v->lengte, QTextCursor::KeepAnchor);
        if (v->tekst.isEmpty()) c.removeSelectedText();
        else c.setCharFormat(v->opmaak);
    }
    c.endEditBlock();
}

// The marks of a letter show their numbers in the order they stand, as the
// letter saved and opened again shows them; each keeps its note.
void NummerMarkenOpVolgorde(QTextDocument& doc)
{
    std::vector<TVervanging> vervangingen;
    std::map<int, int> volgorde;  // note index to its number
    for (TVervanging merk : Merken(doc)) {
        const auto [plek, nieuw] = volgorde.emplace(merk.opmaak.intProperty(kRtfVoetnoot), static_cast<int>(volgorde.size()) + 1);
        const QString nummer = QString::number(plek->second);
        if (!nieuw || merk.tekst == nummer) continue;
        merk.tekst = nummer;
        vervangingen.push_back(merk);
    }
    QTextCursor c(&doc);
    for (auto v = vervangingen.rbegin(); v != vervangingen.rend(); ++v) {
        c.setPosition(v->positie);
        c.setPosition(v->positie + v->lengte, QTextCursor::KeepAnchor);
        c.insertText(v->tekst, v->opmaak);
    }
}

}  // namespace

void VoegRtfIn(QTextCursor& cursor, TRtfDocument& doel, TRtfDocument& bron)
{
    QTextDocument* hier = cursor.document();
    QTextDocument& tekst = *bron.tekst;
    // Pictures: each under a name made of its own bytes, so that it never
    // takes the place of another picture of the letter.
    std::vector<TVervanging> beelden;
    std::map<int, int> nieuw;  // note index in `bron` to its index in `doel`
    for (QTextBlock b = tekst.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (!fragment.isValid()) continue;
            if (f.hasProperty(kRtfVoetnoot)) {
                const int index = f.intProperty(kRtfVoetnoot);
                if (index >= 0 && static_cast<size_t>(index) < bron.voetnoten.size() && !nieuw.count(index)) {
                    const int volgende = static_cast<int>(doel.voetnoten.size());
                    nieuw[index] = volgende;
                    doel.voetnoten.emplace_back(bron.voetnoten[static_cast<size_t>(index)]->clone());
                }
                continue;
            }
            if (!f.isImageFormat()) continue;
            QTextImageFormat beeld = f.toImageFormat();
            const QVariant bronBeeld = tekst.resource(QTextDocument::ImageResource, QUrl(beeld.name()));
            QByteArray data = beeld.property(kRtfBeeldData).toByteArray();
            if (data.isEmpty()) {
                QImage i = bronBeeld.value<QImage>();
                if (i.isNull()) continue;
                QBuffer buffer(&data);
                buffer.open(QIODevice::WriteOnly);
                i.save(&buffer, "PNG");
                beeld.setProperty(kRtfBeeldData, data);
                beeld.setProperty(kRtfBeeldSoort, QStringLiteral("png"));
            }
            const QString naam = QStringLiteral("rtfbeeld:") +
                                 QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
            if (hier) hier->addResource(QTextDocument::ImageResource, QUrl(naam), bronBeeld);
            beeld.setName(naam);
            beelden.push_back({fragment.position(), fragment.length(), fragment.text(), beeld});
        }
    {
        QTextCursor c(&tekst);
        for (const TVervanging& v : beelden) {
            c.setPosition(v.positie);
            c.setPosition(v.positie + v.lengte, QTextCursor::KeepAnchor);
            c.setCharFormat(v.opmaak);
        }
    }
    // The marks in the text and the numbers at the start of their notes
    // point to the letter's notes; a mark without a note of its own has
    // nothing to point to and is left out.
    NummerMarkenOm(tekst, nieuw, true);
    for (const auto& [oud, index] : nieuw) NummerMarkenOm(*doel.voetnoten[static_cast<size_t>(index)], {{oud, index}}, false);
    // One edit: an undo takes the text and the new numbers away together.
    cursor.beginEditBlock();
    cursor.insertFragment(QTextDocumentFragment(&tekst));
    if (hier) NummerMarkenOpVolgorde(*hier);
    cursor.endEditBlock();
}
