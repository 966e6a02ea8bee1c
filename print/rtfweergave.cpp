#include "print/rtfweergave.h"

#include "foundation/bestanden.h"
#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"
#include "foundation/voortgangdiensten.h"
#include "print/afdrukuitvoer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The least height of the text on a page (points).
constexpr double kMinsteTekstHoogte = 72.0;
// What does not fit on the paper, by name.
const QString kKopTeHoog = QStringLiteral("een koptekst die te hoog is voor de pagina");
const QString kVoetTeHoog = QStringLiteral("een voettekst die te hoog is voor de pagina");
const QString kBeeldTeHoog = QStringLiteral("een afbeelding die te hoog is voor de pagina");
const QString kNootTeHoog = QStringLiteral("een voetnoot met een regel die hoger is dan de ruimte voor voetnoten op de pagina");
const QString kInspringingTeBreed = QStringLiteral("een inspringing die breder is dan de ruimte voor de tekst");
// The least width of a line of text between the indents (points).
constexpr double kMinsteRegelBreedte = 72.0;
// A document of this many pages shows its progress while it is drawn.
constexpr int kPaginasMetVoortgang = 20;

void ZetAlsVasteLetter(QTextDocument& d)
{
    QTextCursor c(&d);
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies({QtFamilie(QStringLiteral("Courier New"))});
    f.setFontPointSize(9);
    c.mergeCharFormat(f);
}

// A paragraph's bottom border: its width from \brdrw (twips; twice that for
// \brdrth), two lines for \brdrdb, at the bottom of the paragraph.
void TekenOnderrand(QPainter& p, const QString& rand, const QRectF& vak, double schaal)
{
    const auto waarde = [&rand](QLatin1String woord, int standaard) {
        const qsizetype i = rand.indexOf(woord);
        if (i < 0) return standaard;
        qsizetype e = i + woord.size();
        while (e < rand.size() && rand[e].isDigit()) ++e;
        return rand.mid(i + woord.size(), e - i - woord.size()).toInt();
    };
    double dikte = qMax(1, waarde(QLatin1String("\\brdrw"), 15)) / 20.0 * schaal;
    if (rand.contains(QLatin1String("\\brdrth"))) dikte *= 2;
    p.save();
    p.setPen(QPen(Qt::black, dikte));
    const double y = vak.bottom() - dikte / 2;
    p.drawLine(QPointF(vak.left(), y), QPointF(vak.right(), y));
    if (rand.contains(QLatin1String("\\brdrdb"))) p.drawLine(QPointF(vak.left(), y - 2 * dikte), QPointF(vak.right(), y - 2 * dikte));
    p.restore();
}

}  // namespace

namespace {

bool BevatPaginaMerk(const QString& tekst)
{
    return tekst.contains(kRtfPaginaMerk) || tekst.contains(kRtfPaginaMerkRomeins) || tekst.contains(kRtfPaginaMerkRomeinsKlein) ||
           tekst.contains(kRtfPaginaMerkLetters) || tekst.contains(kRtfPaginaMerkLettersKlein);
}

// A page number in Roman capitals (to 3999; beyond that in figures).
QString Romeins(int getal)
{
    if (getal <= 0 || getal >= 4000) return QString::number(getal);
    static const struct {
        int waarde;
        const char* teken;
    } kTekens[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                   {40, "XL"},  {10, "X"},   {9, "IX"},   {5, "V"},    {4, "IV"},   {1, "I"}};
    QString uit;
    for (const auto& t : kTekens)
        while (getal >= t.waarde) {
            uit += QLatin1String(t.teken);
            getal -= t.waarde;
        }
    return uit;
}

// A page number in capital letters: A to Z, then AA to ZZ, AAA, ...
QString Letters(int getal)
{
    if (getal <= 0) return QString::number(getal);
    return QString(static_cast<qsizetype>((getal - 1) / 26 + 1), QChar(u'A' + (getal - 1) % 26));
}

// Double strike-out (\striked1): the layout draws one line through the
// text, the second is drawn here, two line widths under it, on the block's
// lines from `vanRegel` up to `totRegel`. `plek` is where the block's layout
// stands on the painter.
void TekenDubbelDoorhalen(QPainter& p, const QTextBlock& b, int vanRegel, int totRegel, const QPointF& plek)
{
    QTextLayout* laag = b.layout();
    for (auto f = b.begin(); !f.atEnd(); ++f) {
        const QTextFragment fragment = f.fragment();
        const QTextCharFormat opmaak = fragment.isValid() ? fragment.charFormat() : QTextCharFormat();
        if (!opmaak.fontStrikeOut() || !opmaak.boolProperty(kRtfDubbelDoorgehaald)) continue;
        const QFontMetricsF maat(opmaak.font(), p.device());
        const int van = fragment.position() - b.position(), tot = van + fragment.length();
        for (int i = vanRegel; i < totRegel; ++i) {
            const QTextLine regel = laag->lineAt(i);
            const int begin = qMax(van, regel.textStart()), einde = qMin(tot, regel.textStart() + regel.textLength());
            if (begin >= einde) continue;
            const double y = regel.y() + regel.ascent() - maat.strikeOutPos() + 2 * maat.lineWidth();
            p.save();
            p.setPen(QPen(opmaak.foreground().style() != Qt::NoBrush ? opmaak.foreground().color() : QColor(Qt::black), maat.lineWidth()));
            p.drawLine(plek + QPointF(regel.cursorToX(begin), y), plek + QPointF(regel.cursorToX(einde), y));
            p.restore();
        }
    }
}

// Leaders (\tldot, \tlhyph, \tlul, ...): the layout leaves the space
// before a stop empty; the leader's character is drawn here, from the end of
// the text before the tab up to the text after it, on the block's lines from
// `vanRegel` up to `totRegel`. A tab goes to the first stop past the text
// before it; `tabSchaal` takes the stops' positions to the device.
void TekenVullingen(QPainter& p, const QTextBlock& b, int vanRegel, int totRegel, const QPointF& plek, double tabSchaal)
{
    const QList<QTextOption::Tab> vullingen = RtfTabVullingen(b.blockFormat());
    if (vullingen.isEmpty()) return;
    const QList<QTextOption::Tab> stops = b.blockFormat().tabPositions();
    const QString tekst = b.text();
    QTextLayout* laag = b.layout();
    for (int i = vanRegel; i < totRegel; ++i) {
        const QTextLine regel = laag->lineAt(i);
        for (int k = regel.textStart(); k < regel.textStart() + regel.textLength() && k < tekst.size(); ++k) {
            if (tekst[k] != QLatin1Char('\t')) continue;
            const double van = regel.cursorToX(k), tot = regel.cursorToX(k + 1);
            QChar vulling;
            for (const QTextOption::Tab& stop : stops) {
                if (stop.position * tabSchaal <= van + 0.5) continue;
                for (const QTextOption::Tab& v : vullingen)
                    if (qAbs(v.position - stop.position) < 0.01) vulling = v.delimiter;
                break;
            }
            if (vulling.isNull()) continue;
            QTextCharFormat opmaak;
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (f.fragment().isValid() && f.fragment().position() - b.position() <= k &&
                    k < f.fragment().position() - b.position() + f.fragment().length())
                    opmaak = f.fragment().charFormat();
            const QFont letter(opmaak.font(), p.device());
            const QFontMetricsF maat(letter, p.device());
            const double basis = plek.y() + regel.y() + regel.ascent();
            p.save();
            p.setPen(QPen(Qt::black, maat.lineWidth()));
            if (vulling == QLatin1Char('_')) {
                p.drawLine(QPointF(plek.x() + van, basis + maat.underlinePos()), QPointF(plek.x() + tot, basis + maat.underlinePos()));
            } else {
                const double breedte = maat.horizontalAdvance(vulling);
                const int aantal = breedte > 0 ? static_cast<int>((tot - van) / breedte) - 1 : 0;
                if (aantal > 0) {
                    p.setFont(letter);
                    p.drawText(QPointF(plek.x() + tot - (aantal + 0.5) * breedte, basis), QString(aantal, vulling));
                }
            }
            p.restore();
        }
    }
}

}  // namespace

std::vector<TMerkTekst> PaginaMerken(const QTextDocument& kop)
{
    // Adjacent fragments of a paragraph in the same format make one run: a
    // mark lies within one run, whatever the fragments of its text.
    std::vector<TMerkTekst> merken;
    const auto sluit = [&merken](std::optional<TMerkTekst>& run) {
        if (run && BevatPaginaMerk(run->tekst)) merken.push_back(std::move(*run));
        run.reset();
    };
    for (QTextBlock b = kop.begin(); b.isValid(); b = b.next()) {
        std::optional<TMerkTekst> run;
        int opmaakNummer = -1;
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            if (!fragment.isValid()) continue;
            if (run && fragment.charFormatIndex() == opmaakNummer) {
                run->lengte += fragment.length();
                run->tekst += fragment.text();
                continue;
            }
            sluit(run);
            run = TMerkTekst{fragment.position(), fragment.length(), fragment.charFormat(), fragment.text()};
            opmaakNummer = fragment.charFormatIndex();
        }
        sluit(run);
    }
    return merken;
}

void VulPaginaNummers(QTextDocument& kop, const std::vector<TMerkTekst>& merken, int nummer)
{
    // From the last run back, so that the places before it stay right; all
    // in one edit, so that the header is laid out once and not once per
    // page number.
    kop.setUndoRedoEnabled(false);
    QTextCursor c(&kop);
    const QString tekst = QString::number(nummer), romeins = Romeins(nummer), letters = Letters(nummer);
    c.beginEditBlock();
    for (auto m = merken.rbegin(); m != merken.rend(); ++m) {
        c.setPosition(m->positie);
        c.setPosition(m->positie + m->lengte, QTextCursor::KeepAnchor);
        c.insertText(QString(m->tekst)
                         .replace(kRtfPaginaMerk, tekst)
                         .replace(kRtfPaginaMerkRomeins, romeins)
                         .replace(kRtfPaginaMerkRomeinsKlein, romeins.toLower())
                         .replace(kRtfPaginaMerkLetters, letters)
                         .replace(kRtfPaginaMerkLettersKlein, letters.toLower()),
                     m->opmaak);
    }
    c.endEditBlock();
}

namespace {

// The lines of a paragraph that fall on one page: from `van` up to `tot`;
// `metEinde` when its last line is among them.
struct TRegels {
    QTextBlock alinea;
    int van = 0, tot = 0;
    bool metEinde = false;
};

// A line break inside a paragraph ends, for the drawing, a part of it with
// the paragraph's properties, but without the spacing, the page break and
// the border between the parts. The layout measures the text before a right
// or centred stop up to the next tab, past a line break too: the amount
// before the stop on one line would stand aside by the text that starts the
// next. Each part is also laid out on its own, not the whole paragraph at
// every tab.
void RegeleindenAlsAlineaEinden(QTextDocument& d)
{
    QTextCursor c(&d);
    c.beginEditBlock();
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QString tekst = b.text();
        if (!tekst.contains(QChar::LineSeparator)) continue;
        QTextBlockFormat eerste = b.blockFormat(), tussen = eerste, laatste = eerste;
        eerste.setBottomMargin(0);
        ZetRtfOnderrand(eerste, QString());
        for (QTextBlockFormat* f : {&tussen, &laatste}) {
            f->setTopMargin(0);
            f->setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        }
        tussen.setBottomMargin(0);
        ZetRtfOnderrand(tussen, QString());
        // From the last line break back: the places before it stay right.
        bool laatsteDeel = true;
        for (qsizetype i = tekst.size() - 1; i >= 0; --i) {
            if (tekst[i] != QChar::LineSeparator) continue;
            c.setPosition(b.position() + static_cast<int>(i));
            c.setPosition(b.position() + static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat teken = c.charFormat();
            c.removeSelectedText();
            c.insertBlock(laatsteDeel ? laatste : tussen, teken);
            laatsteDeel = false;
        }
        c.setPosition(b.position());
        c.setBlockFormat(eerste);
    }
    c.endEditBlock();
}

// Gives every paragraph the format that `wijzig` makes of its own, once per
// distinct format (a document of many paragraphs shares a few formats); a
// format that `wijzig` leaves as it is (no value) is not set again.
void WijzigAlineaOpmaak(QTextDocument& d,
                        const std::function<std::optional<QTextBlockFormat>(QTextBlockFormat)>& wijzig)
{
    QHash<int, std::optional<QTextBlockFormat>> omgezet;  // by the paragraph's format
    QTextCursor c(&d);
    c.beginEditBlock();
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        auto f = omgezet.find(b.blockFormatIndex());
        if (f == omgezet.end()) f = omgezet.insert(b.blockFormatIndex(), wijzig(b.blockFormat()));
        if (!*f) continue;
        c.setPosition(b.position());
        c.setBlockFormat(**f);
    }
    c.endEditBlock();
}

// The layout measures, at every tab to a left stop, the text from there up
// to the end of the paragraph, which a left stop does not need: a paragraph
// of many tabs (many lines joined by line breaks, a long list of tabs)
// then costs the square of its length. A stop aligned on a character the
// text of a paragraph never holds (the paragraph separator) puts the text
// where a left stop does, without that measuring.
void LinkseTabsZonderVooruitMeten(QTextDocument& d)
{
    WijzigAlineaOpmaak(d, [](QTextBlockFormat opmaak) -> std::optional<QTextBlockFormat> {
        QList<QTextOption::Tab> tabs = opmaak.tabPositions();
        bool links = false;
        for (QTextOption::Tab& t : tabs)
            if (t.type == QTextOption::LeftTab) {
                t = QTextOption::Tab(t.position, QTextOption::DelimiterTab, QChar::ParagraphSeparator);
                links = true;
            }
        if (!links) return std::nullopt;
        opmaak.setTabPositions(tabs);
        return opmaak;
    });
}

// Decimal stops (\tqdec) put the decimal comma of an amount at the stop,
// and a whole amount, without a comma, ends there. The layout aligns on a
// delimiter that it looks for in all the text after the tab, and without
// one sets the text as at a left stop: each piece of text after a tab gets
// a mark of no width (a zero-width space) before its comma, or at its end
// without one, and the stops align on that mark. The mark is doubled: the
// layout moves the text by half of the character after the delimiter.
void DecimaleTabsOpHunMerk(QTextDocument& d)
{
    const QChar merk(0x200B);
    QTextCursor c(&d);
    c.beginEditBlock();
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat opmaak = b.blockFormat();
        QList<QTextOption::Tab> tabs = opmaak.tabPositions();
        bool decimaal = false;
        for (QTextOption::Tab& t : tabs)
            if (t.type == QTextOption::DelimiterTab && t.delimiter == QLatin1Char(',')) {
                t.delimiter = merk;
                decimaal = true;
            }
        if (!decimaal) continue;
        opmaak.setTabPositions(tabs);
        c.setPosition(b.position());
        c.setBlockFormat(opmaak);
        // From the last piece back: the places before it stay right.
        const QString tekst = b.text();
        for (qsizetype eind = tekst.size(), tab = tekst.lastIndexOf(QLatin1Char('\t')); tab >= 0;
             eind = tab, tab = tab > 0 ? tekst.lastIndexOf(QLatin1Char('\t'), tab - 1) : -1) {
            const qsizetype komma = tekst.indexOf(QLatin1Char(','), tab + 1);
            c.setPosition(b.position() + static_cast<int>(komma >= 0 && komma < eind ? komma : eind));
            c.insertText(QString(2, merk));
        }
    }
    c.endEditBlock();
}

// Indents (\li, \ri, \fi) are kept in pixels of 96 per inch, as the editor
// shows them; the layout on a device takes them in the device's own units.
void InspringingVoorApparaat(QTextDocument& d, double factor)
{
    WijzigAlineaOpmaak(d, [factor](QTextBlockFormat opmaak) -> std::optional<QTextBlockFormat> {
        if (opmaak.leftMargin() == 0 && opmaak.rightMargin() == 0 && opmaak.textIndent() == 0) return std::nullopt;
        opmaak.setLeftMargin(opmaak.leftMargin() * factor);
        opmaak.setRightMargin(opmaak.rightMargin() * factor);
        opmaak.setTextIndent(opmaak.textIndent() * factor);
        return opmaak;
    });
}

// True when a paragraph's indents leave its lines too little room (less
// than kMinsteRegelBreedte points of the text's `breedte`), or start its first line
// beyond the paper's edge (more than `marge` points left of the text):
// words would break letter by letter, or the text fall off the paper.
// The indents are in pixels of 96 per inch, three quarters of a point.
bool IsInspringingTeBreed(const QTextDocument& d, double breedte, double marge)
{
    QSet<int> gezien;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (gezien.contains(b.blockFormatIndex())) continue;
        gezien.insert(b.blockFormatIndex());
        const QTextBlockFormat f = b.blockFormat();
        const double links = f.leftMargin() * 0.75, rechts = f.rightMargin() * 0.75, eerste = f.textIndent() * 0.75;
        const double begin = f.layoutDirection() == Qt::RightToLeft ? rechts : links;
        if (breedte - links - rechts - qMax(0.0, eerste) < kMinsteRegelBreedte || qMin(begin, begin + eerste) < -marge ||
            qMin(links, rechts) < -marge)
            return true;
    }
    return false;
}

QString NietGetekendMelding(const QStringList& nietGetekend)
{
    return QStringLiteral("Dit document wordt niet afgedrukt, omdat de afdruk het volgende zou missen: ") +
           RtfOnderdelenLijst(nietGetekend) + QStringLiteral(". Druk het af vanuit uw tekstverwerker.");
}

// The header and the footer of a page (0 the first): the first page's own
// with \titlepg, the left pages' own with \facingp, else those of every page.
std::pair<QTextDocument*, QTextDocument*> KopEnVoet(const TRtfDocument& doc, int pagina)
{
    if (pagina == 0 && doc.kopNietOpEerstePagina) return {doc.kopEerste.get(), doc.voetEerste.get()};
    if (doc.linksEnRechts && pagina % 2 == 1) return {doc.kopLinks.get(), doc.voetLinks.get()};
    return {doc.kop.get(), doc.voet.get()};
}

// The page (from 0) of each footnote's mark in the laid-out text, with
// pages of the given height; a note without a mark goes to the last page.
std::vector<int> VoetnootPaginas(const TRtfDocument& doc, double paginaHoogte)
{
    const int paginas = qMax(1, doc.tekst->pageCount());
    std::vector<int> op(doc.voetnoten.size(), paginas - 1);
    if (op.empty()) return op;
    QAbstractTextDocumentLayout* opmaak = doc.tekst->documentLayout();
    for (QTextBlock b = doc.tekst->begin(); b.isValid(); b = b.next()) {
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            if (!fragment.isValid() || !fragment.charFormat().hasProperty(kRtfVoetnoot)) continue;
            const int index = fragment.charFormat().intProperty(kRtfVoetnoot);
            QTextLayout* laag = b.layout();
            if (index < 0 || static_cast<size_t>(index) >= op.size() || !laag || laag->lineCount() == 0) continue;
            const QTextLine regel = laag->lineForTextPosition(fragment.position() - b.position());
            const double y = opmaak->blockBoundingRect(b).top() + (regel.isValid() ? regel.y() : 0);
            op[static_cast<size_t>(index)] = qBound(0, static_cast<int>((y + 0.5) / paginaHoogte), paginas - 1);
        }
    }
    return op;
}

// The height at the foot of every page that the footnotes take: the most
// that any page's notes need with the rule above them (device units).
double VoetnootRuimte(const TRtfDocument& doc, const std::vector<int>& paginas, double lijn)
{
    std::map<int, double> perPagina;
    for (size_t i = 0; i < paginas.size(); ++i) perPagina[paginas[i]] += doc.voetnoten[i]->size().height();
    double ruimte = 0;
    for (const auto& [pagina, hoogte] : perPagina) ruimte = qMax(ruimte, hoogte + lijn);
    return ruimte;
}

// A part of a note on a page: its lines from `van` up to `tot` (the
// note's own device units).
struct TNootStuk {
    size_t noot = 0;
    double van = 0, tot = 0;
};

// The bottoms of a note's lines, top to bottom (device units).
std::vector<double> RegelBodems(QTextDocument& noot)
{
    std::vector<double> bodems;
    QAbstractTextDocumentLayout* opmaak = noot.documentLayout();
    for (QTextBlock b = noot.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* laag = b.layout();
        const double boven = opmaak->blockBoundingRect(b).top();
        for (int r = 0; laag && r < laag->lineCount(); ++r) bodems.push_back(boven + laag->lineAt(r).y() + laag->lineAt(r).height());
    }
    if (bodems.empty() || bodems.back() < noot.size().height()) bodems.push_back(noot.size().height());
    return bodems;
}

// The notes of each page: those whose marks stand on it, after what the
// notes of earlier pages left, as far as whole lines fit in `ruimte`; the
// rest goes on on the next page. A page takes at least one line, so that
// every line is drawn. At least `paginas` pages.
std::vector<std::vector<TNootStuk>> VerdeelVoetnoten(const TRtfDocument& doc, const std::vector<int>& nootPaginas, int paginas,
                                                     double ruimte)
{
    std::vector<std::vector<TNootStuk>> perPagina(static_cast<size_t>(paginas));
    struct TWachtend {
        size_t noot;
        double van;
        std::vector<double> bodems;
    };
    std::vector<TWachtend> wachtrij;
    size_t voor = 0;  // the first waiting note
    for (size_t pagina = 0; pagina < perPagina.size() || voor < wachtrij.size(); ++pagina) {
        if (pagina >= perPagina.size()) perPagina.emplace_back();
        for (size_t i = 0; i < nootPaginas.size(); ++i)
            if (nootPaginas[i] == static_cast<int>(pagina)) wachtrij.push_back({i, 0, RegelBodems(*doc.voetnoten[i])});
        double over = ruimte;
        while (voor < wachtrij.size()) {
            TWachtend& w = wachtrij[voor];
            if (w.bodems.back() <= w.van + 0.5) {  // nothing (more) to draw
                ++voor;
                continue;
            }
            double tot = w.van;
            for (const double bodem : w.bodems) {
                if (bodem <= w.van + 0.5) continue;
                if (bodem - w.van > over + 0.5 && (tot > w.van || !perPagina[pagina].empty())) break;
                tot = bodem;
            }
            if (tot <= w.van) break;  // not one more line on this page
            perPagina[pagina].push_back({w.noot, w.van, tot});
            over -= tot - w.van;
            if (tot + 0.5 >= w.bodems.back()) {
                ++voor;
            } else {
                w.van = tot;
                break;
            }
        }
    }
    return perPagina;
}

}  // namespace

int TekenRtf(const QByteArray& rtf, QPagedPaintDevice& apparaat, int soort, int vanPagina, int totPagina)
{
    TRtfDocument doc = LeesRtf(rtf);
    // What would be left out: the document is refused whole rather than drawn without it.
    if (!doc.nietGetekend.isEmpty()) throw ETavFout(NietGetekendMelding(doc.nietGetekend));
    if (soort >= 1) {
        ZetAlsVasteLetter(*doc.tekst);
        for (QTextDocument* gebied : RtfGebieden(doc)) ZetAlsVasteLetter(*gebied);
        doc.margL = soort == 2 ? 1200 : 600;
        if (soort == 2) doc.liggend = true;
    }
    // Everything in points (a twip is a twentieth of a point).
    const double breedte = qMin(doc.papierB, doc.papierH) / 20.0, hoogte = qMax(doc.papierB, doc.papierH) / 20.0;
    apparaat.setPageLayout(QPageLayout(QPageSize(QSizeF(breedte, hoogte), QPageSize::Point), doc.liggend ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    const double paginaB = doc.liggend ? hoogte : breedte, paginaH = doc.liggend ? breedte : hoogte;
    const double links = doc.margL / 20.0, rechts = doc.margR / 20.0, onder = doc.margB / 20.0;
    double boven = doc.margT / 20.0, onderRand = onder;
    const double breedteTekst = qMax(72.0, paginaB - links - rechts);
    // Indents wider than the room for the text would lose it on paper.
    {
        std::vector<QTextDocument*> delen = RtfGebieden(doc);
        delen.push_back(doc.tekst.get());
        if (std::any_of(delen.begin(), delen.end(),
                        [&](const QTextDocument* d) { return IsInspringingTeBreed(*d, breedteTekst, qMin(links, rechts)); }))
            throw ETavFout(NietGetekendMelding({kInspringingTeBreed}));
    }

    // Lay out with the metrics of the device, drawn in points.
    const double schaal = apparaat.logicalDpiX() / 72.0;
    // Headers and footers, footnotes: laid out at the text's width. A header
    // taller than the top margin pushes the text down, a footer taller than
    // the bottom margin pushes its end up, as word processors do.
    const double pixelSchaal = apparaat.logicalDpiX() / 96.0;
    InspringingVoorApparaat(*doc.tekst, pixelSchaal);
    for (QTextDocument* gebied : RtfGebieden(doc)) {
        InspringingVoorApparaat(*gebied, pixelSchaal);
        gebied->documentLayout()->setPaintDevice(&apparaat);
        gebied->setTextWidth(breedteTekst * schaal);
    }
    for (const QTextDocument* kop : {doc.kop.get(), doc.kopEerste.get(), doc.kopLinks.get()})
        if (kop) boven = qMax(boven, doc.kopAfstand / 20.0 + kop->size().height() / schaal + 6);
    for (const QTextDocument* voet : {doc.voet.get(), doc.voetEerste.get(), doc.voetLinks.get()})
        if (voet) onderRand = qMax(onderRand, doc.voetAfstand / 20.0 + voet->size().height() / schaal + 6);
    // A header or footer that leaves no room for the text would draw the
    // text over it or leave it out: such a letter is refused by name.
    {
        const double tekstRuimte = paginaH - boven - onderRand;
        if (tekstRuimte < kMinsteTekstHoogte) {
            const double metKop = paginaH - boven - onder, metVoet = paginaH - doc.margT / 20.0 - onderRand;
            QStringList teHoog;
            if (metKop < kMinsteTekstHoogte || metVoet >= kMinsteTekstHoogte) teHoog << kKopTeHoog;
            if (metVoet < kMinsteTekstHoogte) teHoog << kVoetTeHoog;
            throw ETavFout(NietGetekendMelding(teHoog));
        }
    }
    RegeleindenAlsAlineaEinden(*doc.tekst);
    DecimaleTabsOpHunMerk(*doc.tekst);
    LinkseTabsZonderVooruitMeten(*doc.tekst);
    doc.tekst->documentLayout()->setPaintDevice(&apparaat);
    // Footnotes stand at the foot of the page of their mark, above a short
    // rule: every page keeps room for the most any page's notes need.
    const double nootLijn = 12 * schaal;
    double nootRuimte = 0;
    std::vector<int> nootPaginas;
    for (int ronde = 0; ronde < 3 && !doc.voetnoten.empty(); ++ronde) {
        const QSizeF proef(breedteTekst, qMax(kMinsteTekstHoogte, paginaH - boven - onderRand - nootRuimte / schaal));
        doc.tekst->setPageSize(proef * schaal);
        nootPaginas = VoetnootPaginas(doc, proef.height() * schaal);
        const double nodig = qMin(VoetnootRuimte(doc, nootPaginas, nootLijn), (paginaH - boven - onderRand) / 2 * schaal);
        if (nodig <= nootRuimte) break;
        nootRuimte = nodig;
    }
    const QSizeF vlak(breedteTekst, qMax(kMinsteTekstHoogte, paginaH - boven - onderRand - nootRuimte / schaal));
    doc.tekst->setPageSize(vlak * schaal);
    if (!doc.voetnoten.empty()) nootPaginas = VoetnootPaginas(doc, vlak.height() * schaal);
    const int paginas = qMax(1, doc.tekst->pageCount());
    // The document is laid out once, and the layout moves a line that would
    // cross the foot of a page to the top of the next. Each line goes to the
    // page it was laid out on, so that a paragraph running over a page break
    // goes on on the next page; each page draws only its own lines (a clip
    // alone would leave the text of the other pages in the PDF).
    const double paginaHoogte = vlak.height() * schaal;
    // A note's line (a picture) taller than the room at the foot of a page
    // would run off the paper with the rest of its note.
    for (const auto& noot : doc.voetnoten) {
        double boven = 0;
        for (const double bodem : RegelBodems(*noot)) {
            if (bodem - boven > nootRuimte - nootLijn + 0.5) throw ETavFout(NietGetekendMelding({kNootTeHoog}));
            boven = bodem;
        }
    }
    // Each page's notes, a note longer than the room at the foot of a page
    // going on at the foot of the next (pages after the text's last when
    // needed).
    const std::vector<std::vector<TNootStuk>> nootStukken =
        VerdeelVoetnoten(doc, nootPaginas, paginas, nootRuimte - nootLijn);
    const int allePaginas = qMax(paginas, static_cast<int>(nootStukken.size()));
    std::vector<std::vector<TRegels>> perPagina(static_cast<size_t>(allePaginas));
    QAbstractTextDocumentLayout* opmaak = doc.tekst->documentLayout();
    for (QTextBlock b = doc.tekst->begin(); b.isValid(); b = b.next()) {
        QTextLayout* laag = b.layout();
        if (!laag || laag->lineCount() == 0) continue;
        // A line taller than the text's room on a page (a picture) would be cut.
        for (int r = 0; r < laag->lineCount(); ++r)
            if (laag->lineAt(r).height() > paginaHoogte + 0.5) throw ETavFout(NietGetekendMelding({kBeeldTeHoog}));
        const double blokBoven = opmaak->blockBoundingRect(b).top();
        for (int regel = 0; regel < laag->lineCount();) {
            // (half a unit of slack: the page start is computed in floating point)
            const auto paginaVan = [&](int r) {
                return qBound(0, static_cast<int>((blokBoven + laag->lineAt(r).y() + 0.5) / paginaHoogte), paginas - 1);
            };
            const int op = paginaVan(regel);
            int tot = regel + 1;
            while (tot < laag->lineCount() && paginaVan(tot) == op) ++tot;
            perPagina[static_cast<size_t>(op)].push_back({b, regel, tot, tot == laag->lineCount()});
            regel = tot;
        }
    }
    // Drawing begins when all is laid out and nothing is refused: a refused
    // letter leaves no page behind.
    QPainter p;
    if (!p.begin(&apparaat)) throw ETavFout(QStringLiteral("Het document kan niet worden getekend."));
    // The page numbers in the headers and footers: their places are found once per document.
    std::map<const QTextDocument*, std::vector<TMerkTekst>> merken;
    for (QTextDocument* gebied : RtfGebieden(doc)) merken[gebied] = PaginaMerken(*gebied);
    // Draws a header, footer or note with its top at y (device units) and
    // answers its height; of a note only the part from `van` to `tot` (its
    // own device units) when given.
    const auto tekenGebied = [&](QTextDocument* gebied, double y, int pagina, double van = 0, double tot = -1) {
        std::unique_ptr<QTextDocument> eigen;
        if (!merken[gebied].empty()) {
            eigen.reset(gebied->clone());
            VulPaginaNummers(*eigen, merken[gebied], pagina + 1);
            eigen->documentLayout()->setPaintDevice(&apparaat);
            eigen->setTextWidth(vlak.width() * schaal);
            gebied = eigen.get();
        }
        p.save();
        if (tot < 0) {
            p.translate(links * schaal, y);
            gebied->drawContents(&p);
        } else {
            // Only the lines of the part, each drawn by itself: the others
            // are not drawn at all, so that they stand in the PDF once, on
            // their own page (a clip would leave them in it).
            p.translate(links * schaal, y - van);
            QAbstractTextDocumentLayout* nootOpmaak = gebied->documentLayout();
            for (QTextBlock b = gebied->begin(); b.isValid(); b = b.next()) {
                QTextLayout* laag = b.layout();
                const QPointF plek = nootOpmaak->blockBoundingRect(b).topLeft();
                for (int r = 0; laag && r < laag->lineCount(); ++r) {
                    const QTextLine regel = laag->lineAt(r);
                    const double top = plek.y() + regel.y();
                    if (top >= van - 0.5 && top + regel.height() <= tot + 0.5) regel.draw(&p, plek);
                }
            }
        }
        p.restore();
        return tot < 0 ? gebied->size().height() : tot - van;
    };
    const int eerstePagina = vanPagina > 0 ? vanPagina - 1 : 0;
    const int laatstePagina = totPagina > 0 ? qMin(totPagina, allePaginas) : allePaginas;
    std::optional<voortgang::TBereik> bereik;
    if (laatstePagina - eerstePagina >= kPaginasMetVoortgang)
        bereik.emplace(QStringLiteral("Pagina's tekenen"), laatstePagina - eerstePagina);
    for (int pagina = eerstePagina; pagina < laatstePagina; ++pagina) {
        if (pagina > eerstePagina) apparaat.newPage();
        const auto [kop, voet] = KopEnVoet(doc, pagina);
        if (kop) tekenGebied(kop, doc.kopAfstand / 20.0 * schaal, pagina);  // the header's distance from the top
        if (voet) tekenGebied(voet, (paginaH - doc.voetAfstand / 20.0) * schaal - voet->size().height(), pagina);
        // The notes of the page under a rule of a third of the text's width.
        double nootY = (boven + vlak.height()) * schaal;
        bool metLijn = false;
        const std::vector<TNootStuk> geen;
        for (const TNootStuk& stuk : static_cast<size_t>(pagina) < nootStukken.size() ? nootStukken[static_cast<size_t>(pagina)] : geen) {
            if (!metLijn) {
                p.save();
                p.setPen(QPen(Qt::black, 0.5 * schaal));
                const double lijnY = nootY + nootLijn / 2;
                p.drawLine(QPointF(links * schaal, lijnY), QPointF((links + vlak.width() / 3) * schaal, lijnY));
                p.restore();
                nootY += nootLijn;
                metLijn = true;
            }
            nootY += tekenGebied(doc.voetnoten[stuk.noot].get(), nootY, pagina, stuk.van, stuk.tot);
        }
        p.save();
        p.translate(links * schaal, boven * schaal - pagina * paginaHoogte);
        p.setClipRect(QRectF(0, pagina * paginaHoogte, vlak.width() * schaal, paginaHoogte));
        for (const TRegels& r : perPagina[static_cast<size_t>(pagina)]) {
            QTextLayout* laag = r.alinea.layout();
            // The lines stand at the layout's own position inside the frame.
            const QRectF vak = opmaak->blockBoundingRect(r.alinea);
            for (int regel = r.van; regel < r.tot; ++regel) laag->lineAt(regel).draw(&p, vak.topLeft());
            TekenDubbelDoorhalen(p, r.alinea, r.van, r.tot, vak.topLeft());
            TekenVullingen(p, r.alinea, r.van, r.tot, vak.topLeft(), pixelSchaal);
            // The border under the paragraph, on the page of its last line.
            const QString rand = r.metEinde ? RtfOnderrand(r.alinea.blockFormat()) : QString();
            if (!rand.isEmpty()) TekenOnderrand(p, rand, vak, schaal);
        }
        p.restore();
        if (bereik) voortgang::Stap();
    }
    if (!p.end()) throw ETavFout(QStringLiteral("Het document is mogelijk niet (helemaal) getekend."));
    return allePaginas;
}

QString RtfOnderdelenLijst(const QStringList& namen)
{
    QString lijst = namen.value(0);
    for (qsizetype i = 1; i < namen.size(); ++i)
        lijst += (i + 1 == namen.size() ? QStringLiteral(" en ") : QStringLiteral(", ")) + namen[i];
    return lijst;
}

QByteArray RtfRegelsNaarBytes(const QStringList& regels)
{
    QByteArray rtf;
    for (const QString& r : regels) rtf += ib::NaarCp1252(r) + "\r\n";
    return rtf;
}

bool Rtf2Pdf(const QStringList& regels, QByteArray& pdf, int soort, const QString& onderwerp)
{
    pdf.clear();
    if (regels.isEmpty()) return false;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ETavFout(QStringLiteral("Pdf maken is alleen mogelijk in het programma zelf."));
    const QByteArray rtf = RtfRegelsNaarBytes(regels);
    // Written in memory: no temporary file in a shared folder.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter schrijver(&buffer);
        schrijver.setResolution(600);
        schrijver.setCreator(QCoreApplication::applicationName());
        if (!onderwerp.isEmpty()) schrijver.setTitle(onderwerp);
        TekenRtf(rtf, schrijver, soort);
    }
    buffer.close();
    if (pdf.isEmpty()) throw ETavFout(QStringLiteral("Er is geen Pdf gemaakt."));
    return true;
}

void ZetRtfOmNaarPdf(const QString& rtfBestand, const QString& pdfBestand)
{
    QFile bron(rtfBestand);
    if (!QFileInfo::exists(rtfBestand)) throw ETavFout(QStringLiteral("Bronbestand niet gevonden:") + kCrLf + rtfBestand);
    QString fout;
    if (!EnsureDir(QFileInfo(pdfBestand).absolutePath(), fout)) throw ETavFout(fout);
    if (!bron.open(QIODevice::ReadOnly)) throw ETavFout(bron.errorString());
    QStringList regels = ib::VanCp1252(bron.readAll()).split(QStringLiteral("\r\n"));
    QByteArray pdf;
    if (!Rtf2Pdf(regels, pdf, 0, QString())) throw ETavFout(QStringLiteral("Het bronbestand is leeg:") + kCrLf + rtfBestand);
    if (!SchrijfBestandVeilig(pdfBestand, pdf, TBestandsToegang::Prive, fout)) throw ETavFout(fout + kCrLf + pdfBestand);
}

bool RtfToPdf(const QString& rtfBestand, const QString& pdfBestand)
{
    try {
        ZetRtfOmNaarPdf(rtfBestand, pdfBestand);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("fout in RtfToPdf:") + kCrLf + QString::fromUtf8(e.what()));
        return false;
    }
}

void DrukRtfStreamAf(const QByteArray& rtf, const QString& titel)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || QPrinterInfo::availablePrinterNames().isEmpty())
        throw ETavFout(QStringLiteral("Er is geen printer beschikbaar."));
    QPrinter printer(QPrinter::HighResolution);
    const QString standaard = QPrinterInfo::defaultPrinterName();
    if (!standaard.isEmpty()) printer.setPrinterName(standaard);
    printer.setDocName(titel);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TekenRtf(rtf, printer, 0);
}
