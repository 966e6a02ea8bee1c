#include "print/rtfweergave.h"

#include "foundation/cp1252.h"
#include "print/afdrukuitvoer.h"

#include <QColor>
#include <QFont>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QUrl>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

// The RTF reader: the subset of RTF the program shows, prints and edits;
// and the check which documents hold more than that.

const QString kRtfPaginaMerk = QStringLiteral("#PAGINA#");
const QString kRtfPaginaMerkRomeins = QStringLiteral("#PAGINA-I#");
const QString kRtfPaginaMerkRomeinsKlein = QStringLiteral("#PAGINA-i#");
const QString kRtfPaginaMerkLetters = QStringLiteral("#PAGINA-A#");
const QString kRtfPaginaMerkLettersKlein = QStringLiteral("#PAGINA-a#");
const int kRtfVoetnoot = QTextFormat::UserProperty + 11;
const int kRtfBeeldData = QTextFormat::UserProperty + 12;
const int kRtfBeeldSoort = QTextFormat::UserProperty + 13;
const int kRtfDubbelDoorgehaald = QTextFormat::UserProperty + 14;
const int kRtfArceerCode = QTextFormat::UserProperty + 15;

namespace {

// A letter's font by its own name first, so that saving writes that name
// back, then the font this workstation shows in its place when it lacks it.
QStringList Families(const QString& naam)
{
    const QString hier = QtFamilie(naam);
    return hier == naam ? QStringList{naam} : QStringList{naam, hier};
}

// Where the text of a group goes.
// Kop is any page header or footer, or a footnote; Afbeelding the hex data of a picture.
enum class TBestemming { Tekst, Kop, Overslaan, Lettertypen, Kleuren, VeldInstructie, VeldResultaat, Afbeelding };

// The paragraph properties: they hold for every paragraph until \pard.
struct TParagraaf {
    QList<QTextOption::Tab> tabs;
    Qt::Alignment uitlijning = Qt::AlignLeft;
    int voor = 0, na = 0;    // \sb, \sa (twips)
    int regel = 0;           // \sl: 0 single, > 0 at least, < 0 exactly (twips)
    bool regelMaal = false;  // \slmult1: \sl in 240ths of a single line
    QString rand;            // the bottom border's control words
    bool randOnder = false;  // the border words now read belong to \brdrb
    int links = 0, rechts = 0, eerste = 0;  // \li, \ri, \fi (twips)
    bool rechtsNaarLinks = false;           // \rtlpar
    QList<QTextOption::Tab> vullingen;      // the stops with a leader (\tldot, ...): position and character

    bool operator==(const TParagraaf& p) const
    {
        return uitlijning == p.uitlijning && voor == p.voor && na == p.na && regel == p.regel && regelMaal == p.regelMaal &&
               rand == p.rand && links == p.links && rechts == p.rechts && eerste == p.eerste &&
               rechtsNaarLinks == p.rechtsNaarLinks && vullingen == p.vullingen && (tabs.isSharedWith(p.tabs) || tabs == p.tabs);
    }
};

struct TGroepStaat {
    TBestemming bestemming = TBestemming::Tekst;
    QTextCharFormat teken;
    TParagraaf paragraaf;
    QTextOption::TabType volgendeTab = QTextOption::LeftTab;
    QChar volgendeVulling;    // the leader of the next tab stop, none when null
    bool paginaVeld = false;  // inside a field whose instruction is PAGE
    bool verborgen = false;   // hidden text (\v): not shown or printed
    int uc = 1;               // fallback characters after \uN (\ucN)
    int codepagina = 0;       // of the font's character set; 0: the document's
};

// The Windows code page of a font's character set (\fcharset); 0 for the
// document's own.
int CodepaginaVanTekenset(int tekenset)
{
    switch (tekenset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

QStringDecoder MaakDecoder(int codepagina)
{
    for (const char* vorm : {"windows-%1", "cp%1", "ibm-%1"}) {
        QStringDecoder d(QString::fromLatin1(vorm).arg(codepagina).toLatin1().constData());
        if (d.isValid()) return d;
    }
    return QStringDecoder();
}

// The Dutch names of what the drawing leaves out.
const QString kAfbeeldingen = QStringLiteral("afbeeldingen in een formaat dat niet getekend kan worden (zoals WMF of EMF)");
const QString kBinaireAfbeelding = QStringLiteral("afbeeldingen waarvan de gegevens als binaire bytes (\\bin) zijn opgenomen");
const QString kLegeAfbeelding = QStringLiteral("een lege afbeelding zonder gegevens");
const QString kOngeldigeAfbeeldingsdata = QStringLiteral("een afbeelding met onvolledige of ongeldige hexadecimale gegevens");
const QString kAfgebrokenAfbeelding = QStringLiteral("een beschadigde of afgebroken afbeelding");
const QString kBinVoorbijEinde = QStringLiteral("binaire gegevens (\\bin) die verder lopen dan het einde van het bestand");
const QString kTeGroteAfbeelding = QStringLiteral("een afbeelding die te groot is om te tekenen");
const QString kObjecten = QStringLiteral("ingevoegde objecten en tekenvormen");
const QString kTabellen = QStringLiteral("tabellen");
const QString kKopVolgendeSectie = QStringLiteral("de koptekst van een volgende sectie");
const QString kVoetVolgendeSectie = QStringLiteral("de voettekst van een volgende sectie");
const QString kNootInGebied = QStringLiteral("een voetnoot in een koptekst, voettekst of voetnoot");
const QString kTweedeGebied = QStringLiteral("een tweede koptekst of voettekst van dezelfde soort");

// The page-number mark of a PAGE field's instruction: its number format.
const QString& PaginaMerkVoor(const QString& veldInstructie)
{
    // Read as the check of what the editor keeps reads it: blanks as one.
    const QString instructie = veldInstructie.simplified();
    if (instructie.contains(QLatin1String("\\* ROMAN")) || instructie.contains(QLatin1String("\\* Roman"))) return kRtfPaginaMerkRomeins;
    if (instructie.contains(QLatin1String("\\* roman"))) return kRtfPaginaMerkRomeinsKlein;
    if (instructie.contains(QLatin1String("\\* ALPHABETIC")) || instructie.contains(QLatin1String("\\* Alphabetic")))
        return kRtfPaginaMerkLetters;
    if (instructie.contains(QLatin1String("\\* alphabetic"))) return kRtfPaginaMerkLettersKlein;
    return kRtfPaginaMerk;
}

// The name of a field (PAGE, DATE, MERGEFIELD, ...): the first word of its
// instruction, in capitals.
QByteArray VeldNaam(const QString& instructie)
{
    const QString t = instructie.trimmed();
    qsizetype e = 0;
    while (e < t.size() && t[e].isLetter()) ++e;
    return t.left(e).toUpper().toLatin1();
}

// True when the JPEG's segments run from its start marker to its end
// marker; false for data that stop before the end (a picture cut off).
bool IsHeleJpeg(const QByteArray& d)
{
    const auto byte = [&d](qsizetype i) { return static_cast<unsigned char>(d[i]); };
    const auto isHerstart = [](unsigned char m) { return m >= 0xD0 && m <= 0xD7; };
    if (d.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
    qsizetype i = 2;
    while (i + 1 < d.size()) {
        if (byte(i) != 0xFF) return false;
        const unsigned char merk = byte(i + 1);
        if (merk == 0xD9) return true;                            // the end
        if (merk == 0xFF) { ++i; continue; }                      // a fill byte
        if (merk == 0x01 || isHerstart(merk)) { i += 2; continue; }  // markers without length
        if (i + 3 >= d.size()) return false;
        i += 2 + ((byte(i + 2) << 8) | byte(i + 3));
        // After the start of a scan its coded data run up to the next marker
        // (0xFF 0x00 is a data byte, a restart marker part of the data).
        if (merk == 0xDA)
            while (i + 1 < d.size() && !(byte(i) == 0xFF && byte(i + 1) != 0x00 && !isHerstart(byte(i + 1)))) ++i;
    }
    return false;
}

class TRtfLezer {
public:
    explicit TRtfLezer(TRtfDocument& doc) : m_doc(doc), m_cursor(doc.tekst.get()) {}

    void Lees(const QString& rtf)
    {
        m_staat.teken.setFontFamilies(Families(QStringLiteral("Arial")));
        m_staat.teken.setFontPointSize(12);
        // All of the reading is one edit of each document: outside an edit a
        // cursor lays out its paragraph after every insertion to know its
        // place on the line, which makes a long paragraph (a header with
        // many page numbers, a letter without paragraph ends) cost the
        // square of its length.
        m_cursor.beginEditBlock();
        qsizetype i = 0;
        const qsizetype n = rtf.size();
        while (i < n) {
            const QChar c = rtf[i];
            if (c == QLatin1Char('{')) {
                Spoel();
                m_stapel.push_back(m_staat);
                ++i;
            } else if (c == QLatin1Char('}')) {
                Spoel();
                SluitGroep();
                ++i;
            } else if (c == QLatin1Char('\\')) {
                i = LeesBesturing(rtf, i + 1);
            } else {
                if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
                    // The plain character after "\u" is the fallback of readers without Unicode.
                    // A byte beyond ASCII is a character of the text's code page.
                    if (c.unicode() < 0x80) Tekst(QString(c));
                    else Tekst(Teken(static_cast<unsigned char>(ib::NaarCp1252(QString(c)).at(0))));
                }
                ++i;
            }
        }
        Spoel();
        // A text cut off before its closing braces: the groups still open end
        // there, so that a picture, header or note begun in them is read, or
        // named when it is incomplete, and not dropped without a word.
        while (!m_stapel.empty()) SluitGroep();
        // Its last paragraph still gets the properties.
        if (!m_tekstGesloten) ZetParagraafOpmaak(m_cursor);
        if (m_gebiedOpen) SluitGebied();
        m_cursor.endEditBlock();
    }

private:
    QTextCursor& Cursor() { return m_staat.bestemming == TBestemming::Kop || m_inKop ? m_kopCursor : m_cursor; }

    void SluitGroep()
    {
        if (m_stapel.empty()) return;
        // A page number in the header whose field has no result (yet): the
        // number stands where the field ends.
        if (m_veldDiepte == m_stapel.size()) {
            if (m_veldIsPagina && m_inKop && !m_veldResultaat) m_kopCursor.insertText(PaginaMerkVoor(m_veldInstructie), m_staat.teken);
            m_veldDiepte = 0;
        }
        // The last paragraph of the text or of the header has no "\par"
        // that would give it its properties: the end of its group does.
        const bool kopSluit = m_staat.bestemming == TBestemming::Kop && m_stapel.back().bestemming != TBestemming::Kop;
        if (kopSluit && m_gebiedOpen) SluitGebied();
        if (m_staat.bestemming == TBestemming::Afbeelding && m_stapel.back().bestemming != TBestemming::Afbeelding)
            VoegAfbeeldingIn();
        if (m_stapel.size() == 1 && !m_inKop) {
            ZetParagraafOpmaak(m_cursor);
            m_tekstGesloten = true;
        }
        const TBestemming was = m_staat.bestemming;
        m_staat = m_stapel.back();
        m_stapel.pop_back();
        // After the font table the text is in the document's default font (\deff).
        if (was == TBestemming::Lettertypen && m_staat.bestemming != TBestemming::Lettertypen &&
            m_lettertypen.contains(m_standaardLettertype)) {
            m_staat.teken.setFontFamilies(Families(m_lettertypen.value(m_standaardLettertype)));
            m_staat.codepagina = m_lettertypeCodepagina.value(m_standaardLettertype);
        }
        m_overslaan = 0;  // a fallback never reaches past its group
        if (was == TBestemming::Kop && m_staat.bestemming != TBestemming::Kop) m_inKop = false;
    }

    // A page header or footer, or a footnote: its text goes into its own
    // document until its group ends. A second one of a kind is passed over.
    void OpenGebied(std::unique_ptr<QTextDocument>& doel)
    {
        if (doel || m_gebiedOpen) {
            // Passed over: the drawing would miss it.
            NietGetekend(m_gebiedOpen ? kNootInGebied : kTweedeGebied);
            m_staat.bestemming = TBestemming::Overslaan;
            return;
        }
        doel = std::make_unique<QTextDocument>();
        doel->setUndoRedoEnabled(false);  // as the text: reading is nothing to undo
        doel->setDocumentMargin(0);
        m_kopCursor = QTextCursor(doel.get());
        m_kopCursor.beginEditBlock();
        m_gebiedOpen = true;
        m_staat.bestemming = TBestemming::Kop;
        m_inKop = true;
    }

    void SluitGebied()
    {
        ZetParagraafOpmaak(m_kopCursor);
        m_kopCursor.endEditBlock();
        m_gebiedOpen = false;
        m_voetnoot = -1;
    }

    // A footnote's number: in the text its mark, at the start of the note
    // its own number again; both carry the note's index.
    void VoetnootNummer(int index)
    {
        QTextCharFormat f = m_staat.teken;
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        f.setProperty(kRtfVoetnoot, index);
        Cursor().insertText(QString::number(index + 1), f);
    }

    // The picture whose group ends: PNG and JPEG as an image in the text at
    // its size (\picwgoal, \pichgoal, else its own pixels at 96 per inch)
    // and scale (\picscalex, \picscaley); another kind is named as not drawn.
    void VoegAfbeeldingIn()
    {
        const TBeeld b = std::move(m_beeld);
        m_beeld = TBeeld();
        QByteArray hex = b.hex.toLatin1();
        hex.replace(' ', QByteArray()).replace('\t', QByteArray());
        const QByteArray data = QByteArray::fromHex(hex);
        // What is not drawn is named for what it is.
        if (b.binair) return NietGetekend(kBinaireAfbeelding);
        if (b.soort.isEmpty()) return NietGetekend(kAfbeeldingen);
        if (hex.isEmpty()) return NietGetekend(kLegeAfbeelding);
        if (hex.size() % 2 != 0 || data.size() * 2 != hex.size() ||
            !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
            return NietGetekend(kOngeldigeAfbeeldingsdata);
        const char* formaat = b.soort == QLatin1String("png") ? "PNG" : "JPG";
        QImage beeld = QImage::fromData(data, formaat);
        if (beeld.isNull()) {
            // A picture whose size reads but whose pixels do not fit in the
            // memory a picture may take is too large; any other is damaged.
            QBuffer buffer;
            buffer.setData(data);
            buffer.open(QIODevice::ReadOnly);
            QImageReader lezer(&buffer, formaat);
            const QSize maat = lezer.size();
            const bool teGroot = maat.isValid() && QImageReader::allocationLimit() > 0 &&
                                 static_cast<double>(maat.width()) * maat.height() * 4 > QImageReader::allocationLimit() * 1024.0 * 1024.0;
            return NietGetekend(teGroot ? kTeGroteAfbeelding : kAfgebrokenAfbeelding);
        }
        // A JPEG cut off decodes with its missing part grey.
        if (b.soort == QLatin1String("jpeg") && !IsHeleJpeg(data)) return NietGetekend(kAfgebrokenAfbeelding);
        // Sizes in pixels of 96 per inch, as the tab stops: 15 twips to such a pixel.
        const double breedte = (b.breedte > 0 ? b.breedte / 15.0 : beeld.width()) * (b.schaalX > 0 ? b.schaalX : 100) / 100.0;
        const double hoogte = (b.hoogte > 0 ? b.hoogte / 15.0 : beeld.height()) * (b.schaalY > 0 ? b.schaalY : 100) / 100.0;
        QTextDocument* doc = Cursor().document();
        const QString naam = QStringLiteral("rtfbeeld:%1").arg(++m_beelden);
        doc->addResource(QTextDocument::ImageResource, QUrl(naam), QVariant(beeld));
        QTextImageFormat f;
        f.merge(m_staat.teken);
        f.setName(naam);
        f.setWidth(breedte);
        f.setHeight(hoogte);
        f.setProperty(kRtfBeeldData, data);
        f.setProperty(kRtfBeeldSoort, b.soort);
        Cursor().insertImage(f);
    }

    void Spoel()
    {
        if (m_tekst.isEmpty()) return;
        const QString t = m_tekst;
        m_tekst.clear();
        switch (m_staat.bestemming) {
        case TBestemming::Tekst:
        case TBestemming::Kop:
        case TBestemming::VeldResultaat:
            if (m_staat.paginaVeld && m_inKop) return;  // the page number is filled in per page
            if (m_staat.verborgen) return;
            Cursor().insertText(t, m_staat.teken);
            break;
        case TBestemming::Lettertypen: {
            m_lettertypeNaam += t;
            const qsizetype p = m_lettertypeNaam.indexOf(QLatin1Char(';'));
            if (p >= 0) {
                m_lettertypen[m_lettertypeNummer] = m_lettertypeNaam.left(p).trimmed();
                m_lettertypeNaam.clear();
            }
            break;
        }
        case TBestemming::Kleuren:
            for (QChar c : t)
                if (c == QLatin1Char(';')) {
                    // An entry without colour words is the automatic colour.
                    if (m_kleuren.isEmpty()) m_kleurNulAutomatisch = !m_kleurGezet;
                    m_kleuren.append(m_kleur);
                    m_kleur = QColor(0, 0, 0);
                    m_kleurGezet = false;
                }
            break;
        case TBestemming::VeldInstructie:
            // The result group that follows belongs to the page number.
            m_veldInstructie += t;
            m_veldIsPagina = VeldNaam(m_veldInstructie) == "PAGE";
            break;
        case TBestemming::Afbeelding: m_beeld.hex += t; break;
        case TBestemming::Overslaan: break;
        }
    }

    void Tekst(const QString& t)
    {
        // A fallback character of \uN (plain, \'hh or a control symbol) is
        // for readers without Unicode.
        if (m_overslaan > 0) {
            --m_overslaan;
            return;
        }
        m_tekst += t;
    }

    qsizetype LeesBesturing(const QString& rtf, qsizetype i)
    {
        if (i >= rtf.size()) return i;
        const QChar c = rtf[i];
        if (!c.isLetter()) {
            if (c == QLatin1Char('\'') && i + 2 < rtf.size() + 1) {
                bool ok = false;
                const int code = rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) Tekst(Teken(static_cast<unsigned char>(code)));
                else if (m_overslaan > 0) --m_overslaan;
                return i + 3;
            }
            if (c == QLatin1Char('*')) {
                Spoel();
                m_sterGroep = true;
                return i + 1;
            }
            if (c == QLatin1Char('~')) Tekst(QString(QChar(0xA0)));
            else if (c == QLatin1Char('_')) Tekst(QString(QChar(0x2011)));  // the non-breaking hyphen
            else if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('\\')) Tekst(QString(c));
            else if (c == QLatin1Char(' ')) Tekst(QStringLiteral(" "));
            else if (m_overslaan > 0) --m_overslaan;
            return i + 1;
        }
        qsizetype j = i;
        while (j < rtf.size() && rtf[j].isLetter() && rtf[j].unicode() < 128) ++j;
        const QString woord = rtf.mid(i, j - i);
        bool heeftGetal = false;
        int getal = 0;
        qsizetype k = j;
        if (k < rtf.size() && (rtf[k] == QLatin1Char('-') || rtf[k].isDigit())) {
            ++k;
            while (k < rtf.size() && rtf[k].isDigit()) ++k;
            getal = rtf.mid(j, k - j).toInt(&heeftGetal);
        }
        if (k < rtf.size() && rtf[k] == QLatin1Char(' ')) ++k;
        if (m_overslaan > 0) {
            // A control word in the place of a fallback character counts as one.
            --m_overslaan;
            return k;
        }
        Spoel();
        Woord(woord, heeftGetal, getal);
        m_sterGroep = false;
        // \binN: N raw bytes follow, braces and backslashes among them; they are passed over whole.
        if (woord == QLatin1String("bin") && heeftGetal && getal > 0) {
            // More bytes than the text has left: the rest of the text is taken as those bytes.
            if (getal > rtf.size() - k) NietGetekend(kBinVoorbijEinde);
            return qMin(rtf.size(), k + getal);
        }
        return k;
    }

    // A byte of the text in the code page of the moment.
    QString Teken(unsigned char byte)
    {
        const int cp = m_staat.codepagina ? m_staat.codepagina : m_codepagina;
        if (cp != 1252) {
            auto d = m_decoders.find(cp);
            if (d == m_decoders.end()) d = m_decoders.emplace(cp, MaakDecoder(cp)).first;
            if (d->second.isValid()) return d->second.decode(QByteArrayView(reinterpret_cast<const char*>(&byte), 1));
        }
        return QString(QChar(ib::Cp1252NaarUnicode(byte)));
    }

    void NietGetekend(const QString& wat)
    {
        if (!m_doc.nietGetekend.contains(wat)) m_doc.nietGetekend << wat;
    }

    void ZetTab(int twips)
    {
        // Tab positions are laid out in pixels of 96 per inch, which the
        // layout scales to the device: 15 twips to such a pixel.
        // A decimal stop aligns the decimal comma of the Dutch amounts; a
        // number without one ends at the stop.
        m_staat.paragraaf.tabs.append(m_staat.volgendeTab == QTextOption::DelimiterTab
                                          ? QTextOption::Tab(twips / 15.0, QTextOption::DelimiterTab, QLatin1Char(','))
                                          : QTextOption::Tab(twips / 15.0, m_staat.volgendeTab));
        if (!m_staat.volgendeVulling.isNull())
            m_staat.paragraaf.vullingen.append(QTextOption::Tab(twips / 15.0, QTextOption::LeftTab, m_staat.volgendeVulling));
        m_staat.volgendeTab = QTextOption::LeftTab;
        m_staat.volgendeVulling = QChar();
    }

    // Gives the cursor's paragraph the paragraph properties of the moment.
    // Paragraphs with the same properties share one format, made once: a
    // long list of tab stops is then neither copied nor compared per
    // paragraph.
    void ZetParagraafOpmaak(QTextCursor& c)
    {
        const TParagraaf& p = m_staat.paragraaf;
        if (!m_paragraafOpmaakGemaakt || !(m_paragraaf == p)) {
            m_paragraafOpmaak = QTextBlockFormat();
            if (p.uitlijning != Qt::AlignLeft) m_paragraafOpmaak.setAlignment(p.uitlijning);
            if (!p.tabs.isEmpty()) ZetRtfTabStops(m_paragraafOpmaak, p.tabs, qMax(m_doc.papierB, m_doc.papierH));
            // Spacing in pixels of 96 per inch, as the tab stops.
            if (p.voor) m_paragraafOpmaak.setTopMargin(p.voor / 15.0);
            if (p.na) m_paragraafOpmaak.setBottomMargin(p.na / 15.0);
            if (p.regel > 0 && p.regelMaal)
                m_paragraafOpmaak.setLineHeight(p.regel * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
            else if (p.regel > 0) m_paragraafOpmaak.setLineHeight(p.regel / 15.0, QTextBlockFormat::MinimumHeight);
            else if (p.regel < 0) m_paragraafOpmaak.setLineHeight(-p.regel / 15.0, QTextBlockFormat::FixedHeight);
            if (!p.rand.isEmpty()) ZetRtfOnderrand(m_paragraafOpmaak, p.rand);
            // Indents in pixels of 96 per inch, as the tab stops.
            if (p.links) m_paragraafOpmaak.setLeftMargin(p.links / 15.0);
            if (p.rechts) m_paragraafOpmaak.setRightMargin(p.rechts / 15.0);
            if (p.eerste) m_paragraafOpmaak.setTextIndent(p.eerste / 15.0);
            if (p.rechtsNaarLinks) m_paragraafOpmaak.setLayoutDirection(Qt::RightToLeft);
            if (!p.vullingen.isEmpty()) ZetRtfTabVullingen(m_paragraafOpmaak, p.vullingen);
            m_paragraafOpmaakGemaakt = true;
        }
        // The list itself is kept, shared: the next paragraph with the same
        // list is recognised without comparing it.
        m_paragraaf = p;
        if (c.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            QTextBlockFormat f = m_paragraafOpmaak;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(f);
        } else {
            c.setBlockFormat(m_paragraafOpmaak);
        }
    }

    // A page break before the paragraph of the text now being read, or none.
    void ZetPaginaEinde(bool aan)
    {
        QTextBlockFormat f = m_cursor.blockFormat();
        f.setPageBreakPolicy(aan ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        m_cursor.setBlockFormat(f);
    }

    void SluitParagraaf()
    {
        QTextCursor& c = Cursor();
        ZetParagraafOpmaak(c);
        c.insertBlock(QTextBlockFormat(), m_staat.teken);
    }

    void Woord(const QString& w, bool heeftGetal, int n)
    {
        const bool aan = !heeftGetal || n != 0;
        TGroepStaat& s = m_staat;
        // A picture's container for readers that know it; its alternative
        // for those that do not is passed over.
        if (m_sterGroep && w == QLatin1String("shppict")) return;
        if (m_sterGroep && w != QLatin1String("fldinst")) {
            s.bestemming = TBestemming::Overslaan;
            return;
        }
        // Headers, footers, footnotes and pictures count only where text is
        // read: inside a group that is passed over (the document's
        // information, a broken font table) they are no part of the letter.
        const bool inTekst = s.bestemming == TBestemming::Tekst || s.bestemming == TBestemming::Kop;
        if (w == QLatin1String("fonttbl")) s.bestemming = TBestemming::Lettertypen;
        else if (w == QLatin1String("colortbl")) {
            s.bestemming = TBestemming::Kleuren;
            m_kleuren.clear();
            m_kleur = QColor(0, 0, 0);
            m_kleurGezet = false;
            m_kleurNulAutomatisch = true;
        } else if (w == QLatin1String("stylesheet") || w == QLatin1String("info") || w == QLatin1String("nonshppict"))
            s.bestemming = TBestemming::Overslaan;
        else if (s.bestemming == TBestemming::Afbeelding) {
            if (w == QLatin1String("pngblip")) m_beeld.soort = QStringLiteral("png");
            else if (w == QLatin1String("jpegblip")) m_beeld.soort = QStringLiteral("jpeg");
            else if (w == QLatin1String("picwgoal")) m_beeld.breedte = n;
            else if (w == QLatin1String("pichgoal")) m_beeld.hoogte = n;
            else if (w == QLatin1String("picscalex")) m_beeld.schaalX = n;
            else if (w == QLatin1String("picscaley")) m_beeld.schaalY = n;
            else if (w == QLatin1String("bin")) m_beeld.binair = true;  // raw bytes: not read here
            return;
        } else if (w == QLatin1String("pict")) {
            if (!inTekst && s.bestemming != TBestemming::VeldResultaat) return;
            s.bestemming = TBestemming::Afbeelding;
            m_beeld = TBeeld();
        } else if (inTekst && !m_inKop && m_secties > 0 &&
                   (w == QLatin1String("header") || w == QLatin1String("headerr") || w == QLatin1String("headerf") ||
                    w == QLatin1String("headerl"))) {
            // A later section's own header: the drawing has the first
            // section's headers for all pages.
            s.bestemming = TBestemming::Overslaan;
            NietGetekend(kKopVolgendeSectie);
        } else if (inTekst && !m_inKop && m_secties > 0 &&
                   (w == QLatin1String("footer") || w == QLatin1String("footerr") || w == QLatin1String("footerf") ||
                    w == QLatin1String("footerl"))) {
            // Its own footer likewise.
            s.bestemming = TBestemming::Overslaan;
            NietGetekend(kVoetVolgendeSectie);
        } else if (inTekst && (w == QLatin1String("header") || w == QLatin1String("headerr")) && !m_inKop)
            OpenGebied(m_doc.kop);
        else if (inTekst && (w == QLatin1String("footer") || w == QLatin1String("footerr")) && !m_inKop)
            OpenGebied(m_doc.voet);
        else if (inTekst && w == QLatin1String("headerf") && !m_inKop) OpenGebied(m_doc.kopEerste);
        else if (inTekst && w == QLatin1String("footerf") && !m_inKop) OpenGebied(m_doc.voetEerste);
        else if (inTekst && w == QLatin1String("headerl") && !m_inKop) OpenGebied(m_doc.kopLinks);
        else if (inTekst && w == QLatin1String("footerl") && !m_inKop) OpenGebied(m_doc.voetLinks);
        else if (inTekst && w == QLatin1String("footnote") && !m_inKop) {
            std::unique_ptr<QTextDocument> noot;
            OpenGebied(noot);
            if (noot) {
                m_voetnoot = static_cast<int>(m_doc.voetnoten.size());
                m_doc.voetnoten.push_back(std::move(noot));
            }
        } else if (w == QLatin1String("chftn") && s.bestemming == TBestemming::Kop && m_voetnoot >= 0) VoetnootNummer(m_voetnoot);
        else if (w == QLatin1String("chftn") && s.bestemming == TBestemming::Tekst) VoetnootNummer(m_voetnootMarken++);
        else if (w == QLatin1String("facingp")) m_doc.linksEnRechts = aan;
        else if (w == QLatin1String("deff") && heeftGetal) m_standaardLettertype = n;
        else if (w == QLatin1String("ansicpg") && heeftGetal) m_codepagina = n;
        else if (w == QLatin1String("fcharset") && s.bestemming == TBestemming::Lettertypen)
            m_lettertypeCodepagina[m_lettertypeNummer] = CodepaginaVanTekenset(n);
        else if (w == QLatin1String("header") || w == QLatin1String("headerr") || w == QLatin1String("footer") ||
                 w == QLatin1String("footerr") || w == QLatin1String("headerf") || w == QLatin1String("footerf") ||
                 w == QLatin1String("headerl") || w == QLatin1String("footerl") || w == QLatin1String("footnote")) {
            // A note inside a header, footer or note would be missing from the drawing.
            if (w == QLatin1String("footnote") && m_inKop && inTekst) NietGetekend(kNootInGebied);
            s.bestemming = TBestemming::Overslaan;  // outside the text, or a region inside a region
        }
        else if (w == QLatin1String("field") && s.bestemming != TBestemming::Overslaan) {
            m_veldDiepte = m_stapel.size();
            m_veldResultaat = false;
            m_veldIsPagina = false;
        } else if (w == QLatin1String("fldinst")) {
            s.bestemming = TBestemming::VeldInstructie;
            m_veldIsPagina = false;
            m_veldInstructie.clear();
        } else if (w == QLatin1String("fldrslt")) {
            s.bestemming = m_inKop ? TBestemming::Kop : TBestemming::VeldResultaat;
            s.paginaVeld = m_veldIsPagina;
            m_veldResultaat = true;
            if (m_veldIsPagina && m_inKop) Cursor().insertText(PaginaMerkVoor(m_veldInstructie), s.teken);
        } else if (w == QLatin1String("red") && s.bestemming == TBestemming::Kleuren) ZetKleurdeel(&QColor::setRed, n);
        else if (w == QLatin1String("green") && s.bestemming == TBestemming::Kleuren) ZetKleurdeel(&QColor::setGreen, n);
        else if (w == QLatin1String("blue") && s.bestemming == TBestemming::Kleuren) ZetKleurdeel(&QColor::setBlue, n);
        else if (w == QLatin1String("f")) {
            if (s.bestemming == TBestemming::Lettertypen) {
                m_lettertypeNummer = n;
                m_lettertypeNaam.clear();
            } else if (m_lettertypen.contains(n)) {
                s.teken.setFontFamilies(Families(m_lettertypen.value(n)));
                s.codepagina = m_lettertypeCodepagina.value(n);
            }
        } else if (s.bestemming == TBestemming::Lettertypen || s.bestemming == TBestemming::Kleuren ||
                   s.bestemming == TBestemming::Overslaan || s.bestemming == TBestemming::VeldInstructie) {
            return;
        } else if (w == QLatin1String("par")) SluitParagraaf();
        else if (w == QLatin1String("line")) Tekst(QString(QChar(QChar::LineSeparator)));
        else if (w == QLatin1String("tab")) Tekst(QStringLiteral("\t"));
        else if (w == QLatin1String("sect") && !m_inKop) {
            // A new section begins a new paragraph, on a new page unless its
            // properties that follow say \sbknone.
            SluitParagraaf();
            ZetPaginaEinde(true);
            ++m_secties;
        } else if (w == QLatin1String("sbknone") && m_secties > 0 && !m_inKop) ZetPaginaEinde(false);
        else if (w == QLatin1String("trowd") || w == QLatin1String("cell") || w == QLatin1String("row") ||
                 w == QLatin1String("intbl") || w == QLatin1String("cellx"))
            NietGetekend(kTabellen);  // the cells would run together, without their columns and borders
        else if (w == QLatin1String("page")) {
            // A break after text of the paragraph ends that paragraph there:
            // the rest begins the next page.
            if (Cursor().block().length() > 1) SluitParagraaf();
            QTextBlockFormat f = Cursor().blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            Cursor().setBlockFormat(f);
        } else if (w == QLatin1String("pard")) {
            s.paragraaf = TParagraaf();
            s.volgendeTab = QTextOption::LeftTab;
            s.volgendeVulling = QChar();
        } else if (w == QLatin1String("chpgn") && m_inKop) Cursor().insertText(kRtfPaginaMerk, s.teken);
        else if (w == QLatin1String("sb") && heeftGetal) s.paragraaf.voor = n;
        else if (w == QLatin1String("sa") && heeftGetal) s.paragraaf.na = n;
        else if (w == QLatin1String("sl") && heeftGetal) s.paragraaf.regel = n;
        else if (w == QLatin1String("slmult")) s.paragraaf.regelMaal = aan;
        else if (w.startsWith(QLatin1String("brdr")) || w == QLatin1String("brsp")) {
            // The bottom border's words, kept as they stand; other sides are not kept.
            if (w == QLatin1String("brdrb")) {
                s.paragraaf.randOnder = true;
                s.paragraaf.rand = QStringLiteral("\\brdrb");
            } else if (w == QLatin1String("brdrt") || w == QLatin1String("brdrl") || w == QLatin1String("brdrr")) {
                s.paragraaf.randOnder = false;
            } else if (s.paragraaf.randOnder) {
                s.paragraaf.rand += QLatin1Char('\\') + w + (heeftGetal ? QString::number(n) : QString());
            }
        } else if (w == QLatin1String("plain")) {
            const QStringList families = s.teken.fontFamilies().toStringList();
            s.teken = QTextCharFormat();
            s.teken.setFontFamilies(families);
            s.teken.setFontPointSize(12);
            s.verborgen = false;
        } else if (w == QLatin1String("v")) s.verborgen = aan;
        else if (w == QLatin1String("uc") && heeftGetal && n >= 0) s.uc = n;
        else if (w == QLatin1String("b")) s.teken.setFontWeight(aan ? QFont::Bold : QFont::Normal);
        else if (w == QLatin1String("i")) s.teken.setFontItalic(aan);
        else if (w == QLatin1String("ul")) s.teken.setFontUnderline(aan);
        else if (w == QLatin1String("ulnone")) s.teken.setFontUnderline(false);
        else if (w == QLatin1String("strike")) {
            // A single strike-out ends a double one.
            s.teken.setFontStrikeOut(aan);
            s.teken.clearProperty(kRtfDubbelDoorgehaald);
        }
        else if (w == QLatin1String("striked")) {
            s.teken.setFontStrikeOut(aan);
            if (aan) s.teken.setProperty(kRtfDubbelDoorgehaald, true);
            else s.teken.clearProperty(kRtfDubbelDoorgehaald);
        } else if (w == QLatin1String("super") || w == QLatin1String("sub") || w == QLatin1String("nosupersub")) {
            s.teken.setVerticalAlignment(w == QLatin1String("super") ? QTextCharFormat::AlignSuperScript
                                         : w == QLatin1String("sub") ? QTextCharFormat::AlignSubScript
                                                                      : QTextCharFormat::AlignNormal);
        }
        else if (w == QLatin1String("fs") && heeftGetal && n > 0) s.teken.setFontPointSize(n / 2.0);
        else if (w == QLatin1String("cf") && heeftGetal) {
            // Colour 0 is the automatic colour unless the table begins with one of its own.
            if (n >= 0 && n < m_kleuren.size() && (n > 0 || !m_kleurNulAutomatisch)) s.teken.setForeground(m_kleuren.at(n));
            else s.teken.clearForeground();
        } else if ((w == QLatin1String("cb") || w == QLatin1String("highlight")) && heeftGetal) {
            if (n > 0 && n < m_kleuren.size()) {
                s.teken.setBackground(m_kleuren.at(n));
                s.teken.setProperty(kRtfArceerCode, w);
            } else {
                s.teken.clearBackground();
                s.teken.clearProperty(kRtfArceerCode);
            }
        } else if (w == QLatin1String("caps") || w == QLatin1String("scaps")) {
            s.teken.setFontCapitalization(!aan ? QFont::MixedCase : w == QLatin1String("caps") ? QFont::AllUppercase : QFont::SmallCaps);
        } else if (w == QLatin1String("li") && heeftGetal) s.paragraaf.links = n;
        else if (w == QLatin1String("ri") && heeftGetal) s.paragraaf.rechts = n;
        else if (w == QLatin1String("fi") && heeftGetal) s.paragraaf.eerste = n;
        else if (w == QLatin1String("rtlpar")) s.paragraaf.rechtsNaarLinks = true;
        else if (w == QLatin1String("ltrpar")) s.paragraaf.rechtsNaarLinks = false;
        else if (w == QLatin1String("tqdec")) s.volgendeTab = QTextOption::DelimiterTab;
        else if (w == QLatin1String("tldot")) s.volgendeVulling = QLatin1Char('.');
        else if (w == QLatin1String("tlmdot")) s.volgendeVulling = QChar(0x00B7);
        else if (w == QLatin1String("tlhyph")) s.volgendeVulling = QLatin1Char('-');
        else if (w == QLatin1String("tlul") || w == QLatin1String("tlth")) s.volgendeVulling = QLatin1Char('_');
        else if (w == QLatin1String("tleq")) s.volgendeVulling = QLatin1Char('=');
        else if (w == QLatin1String("tqr")) s.volgendeTab = QTextOption::RightTab;
        else if (w == QLatin1String("tqc")) s.volgendeTab = QTextOption::CenterTab;
        else if (w == QLatin1String("tx") && heeftGetal) ZetTab(n);
        else if (w == QLatin1String("u") && heeftGetal) {
            Tekst(QString(QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n))));
            m_overslaan = s.uc;
        } else if (w == QLatin1String("ql") || w == QLatin1String("qc") || w == QLatin1String("qr") || w == QLatin1String("qj")) {
            s.paragraaf.uitlijning = w == QLatin1String("qc")   ? Qt::AlignHCenter
                                     : w == QLatin1String("qr") ? Qt::AlignRight
                                     : w == QLatin1String("qj") ? Qt::AlignJustify
                                                                : Qt::AlignLeft;
        } else if (w == QLatin1String("endash")) Tekst(QString(QChar(0x2013)));
        else if (w == QLatin1String("emdash")) Tekst(QString(QChar(0x2014)));
        else if (w == QLatin1String("bullet")) Tekst(QString(QChar(0x2022)));
        else if (w == QLatin1String("lquote")) Tekst(QString(QChar(0x2018)));
        else if (w == QLatin1String("rquote")) Tekst(QString(QChar(0x2019)));
        else if (w == QLatin1String("ldblquote")) Tekst(QString(QChar(0x201C)));
        else if (w == QLatin1String("rdblquote")) Tekst(QString(QChar(0x201D)));
        else if (w == QLatin1String("paperw") && n > 0) m_doc.papierB = n;
        else if (w == QLatin1String("paperh") && n > 0) m_doc.papierH = n;
        else if (w == QLatin1String("landscape")) m_doc.liggend = true;
        else if (w == QLatin1String("titlepg")) m_doc.kopNietOpEerstePagina = aan;
        else if (w == QLatin1String("margl")) m_doc.margL = n;
        else if (w == QLatin1String("margr")) m_doc.margR = n;
        else if (w == QLatin1String("margt")) m_doc.margT = n;
        else if (w == QLatin1String("margb")) m_doc.margB = n;
        else if (w == QLatin1String("deftab") && n > 0) m_doc.standaardTab = n;
        else if (w == QLatin1String("headery") && n > 0) m_doc.kopAfstand = n;
        else if (w == QLatin1String("footery") && n > 0) m_doc.voetAfstand = n;
        else if (w == QLatin1String("object") || w == QLatin1String("shp") || w == QLatin1String("do"))
            NietGetekend(kObjecten);
    }

    void ZetKleurdeel(void (QColor::*deel)(int), int n)
    {
        (m_kleur.*deel)(n);
        m_kleurGezet = true;
    }

    TRtfDocument& m_doc;
    QTextCursor m_cursor;
    QTextCursor m_kopCursor;
    TGroepStaat m_staat;
    std::vector<TGroepStaat> m_stapel;
    QString m_tekst;
    bool m_inKop = false;
    bool m_sterGroep = false;
    bool m_veldIsPagina = false;
    QString m_veldInstructie;
    size_t m_veldDiepte = 0;  // the depth of the open field's group, 0 outside one
    bool m_veldResultaat = false;
    bool m_gebiedOpen = false;   // a header, footer or footnote is being read
    int m_voetnoot = -1;         // the index of the footnote being read
    int m_voetnootMarken = 0;    // the footnote marks in the text so far
    int m_standaardLettertype = 0;  // \deff
    struct TBeeld {
        QString hex, soort;
        bool binair = false;  // \bin: raw bytes in the text
        int breedte = 0, hoogte = 0, schaalX = 0, schaalY = 0;
    } m_beeld;
    int m_beelden = 0;
    int m_secties = 0;  // the section breaks (\sect) read
    int m_codepagina = 1252;  // \ansicpg
    QHash<int, int> m_lettertypeCodepagina;
    std::map<int, QStringDecoder> m_decoders;
    int m_overslaan = 0;
    // The format of the paragraphs with the properties of the moment.
    QTextBlockFormat m_paragraafOpmaak;
    TParagraaf m_paragraaf;
    bool m_paragraafOpmaakGemaakt = false;
    bool m_tekstGesloten = false;
    QHash<int, QString> m_lettertypen;
    int m_lettertypeNummer = 0;
    QString m_lettertypeNaam;
    QList<QColor> m_kleuren;  // index 0: the automatic colour, unless the table gives one
    QColor m_kleur{0, 0, 0};
    bool m_kleurGezet = false;
    bool m_kleurNulAutomatisch = true;
};

}  // namespace

TRtfDocument LeesRtf(const QByteArray& rtf)
{
    TRtfDocument doc;
    doc.tekst->setDocumentMargin(0);
    doc.tekst->setDefaultFont(QFont(QtFamilie(QStringLiteral("Arial")), 10));
    // Read without undo steps: keeping one per insertion costs a quarter of
    // the reading time of a long letter, and loading is nothing to undo.
    doc.tekst->setUndoRedoEnabled(false);
    TRtfLezer(doc).Lees(ib::VanCp1252(rtf));
    doc.tekst->setUndoRedoEnabled(true);
    if (doc.standaardTab > 0) {
        QTextOption optie = doc.tekst->defaultTextOption();
        optie.setTabStopDistance(doc.standaardTab / 15.0);
        doc.tekst->setDefaultTextOption(optie);
    }
    for (QTextDocument* gebied : RtfGebieden(doc)) gebied->setUndoRedoEnabled(true);
    return doc;
}

namespace {

// Properties of a paragraph format beyond Qt's own.
constexpr int kAlleTabs = QTextFormat::UserProperty + 1;  // the whole list, when the layout has fewer
constexpr int kOnderrand = QTextFormat::UserProperty + 2;
constexpr int kTabVullingen = QTextFormat::UserProperty + 3;

// A list of tab stops no letter exceeds; a longer one is thinned for the layout.
constexpr qsizetype kGewoonAantalTabs = 64;

QList<QTextOption::Tab> TabsVoorOpmaak(const QList<QTextOption::Tab>& tabs, int papier)
{
    // A tab goes to the first stop of the list past the text before it: a
    // stop not after an earlier one is never reached, nor one beyond the
    // first stop past the paper.
    const double grens = papier / 15.0;
    const double afstand = tabs.size() > kGewoonAantalTabs ? grens / 256 : 0;
    QList<QTextOption::Tab> uit;
    for (const QTextOption::Tab& t : tabs) {
        if (!uit.isEmpty() && t.position <= uit.last().position + afstand) continue;
        uit << t;
        if (t.position >= grens) break;
    }
    return uit.size() == tabs.size() ? tabs : uit;
}

}  // namespace

QList<QTextOption::Tab> RtfTabStops(const QTextBlockFormat& opmaak)
{
    if (opmaak.hasProperty(kAlleTabs)) return opmaak.property(kAlleTabs).value<QList<QTextOption::Tab>>();
    return opmaak.tabPositions();
}

void ZetRtfTabStops(QTextBlockFormat& opmaak, const QList<QTextOption::Tab>& tabs, int papier)
{
    const QList<QTextOption::Tab> opmaakTabs = TabsVoorOpmaak(tabs, papier);
    opmaak.setTabPositions(opmaakTabs);
    if (opmaakTabs.size() != tabs.size()) opmaak.setProperty(kAlleTabs, QVariant::fromValue(tabs));
    else opmaak.clearProperty(kAlleTabs);
}

QString RtfOnderrand(const QTextBlockFormat& opmaak) { return opmaak.stringProperty(kOnderrand); }

QList<QTextOption::Tab> RtfTabVullingen(const QTextBlockFormat& opmaak)
{
    return opmaak.property(kTabVullingen).value<QList<QTextOption::Tab>>();
}

void ZetRtfTabVullingen(QTextBlockFormat& opmaak, const QList<QTextOption::Tab>& vullingen)
{
    if (vullingen.isEmpty()) opmaak.clearProperty(kTabVullingen);
    else opmaak.setProperty(kTabVullingen, QVariant::fromValue(vullingen));
}

void ZetRtfOnderrand(QTextBlockFormat& opmaak, const QString& rand)
{
    if (rand.isEmpty()) {
        opmaak.clearProperty(kOnderrand);
        opmaak.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        return;
    }
    opmaak.setProperty(kOnderrand, rand);
    // The editor shows the border as a rule under the paragraph.
    opmaak.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
}

bool IsLeesbareCodepagina(int codepagina) { return codepagina == 1252 || MaakDecoder(codepagina).isValid(); }

namespace {

// The control words the reader and the writer keep, and those that change
// neither the text nor its look. With "0" after the name a word passes only
// with the value 0 (or, with "1", only with 0 or 1); "=N" only with the value N.
const char* const kBewaardeWoorden[] = {
    // text and characters
    "par", "line", "tab", "page", "plain", "f", "fs", "b", "i", "ul", "ulnone", "strike", "striked", "cf", "cb",
    "highlight", "u", "uc", "endash", "emdash", "bullet", "lquote", "rquote", "ldblquote", "rdblquote", "super", "sub",
    "nosupersub",
    // pictures in the formats drawn here, at their size and scale
    "pict", "pngblip", "jpegblip", "picw", "pich", "picwgoal", "pichgoal", "picscalex", "picscaley",
    // paragraphs
    "pard", "ql", "qc", "qr", "qj", "tx", "tqr", "tqc", "sb", "sa", "sl", "slmult", "brdrb",
    // the document
    "rtf", "ansi", "ansicpg", "deff", "deftab", "paperw", "paperh", "margl", "margr", "margt", "margb", "landscape",
    "titlepg", "facingp", "headery", "footery", "field", "fldinst", "fldrslt", "fonttbl", "colortbl",
};
const char* const kZonderGevolg[] = {
    // languages, scripts and their associated fonts
    "lang", "langfe", "langnp", "langfenp", "deflang", "deflangfe", "adeflang", "adeff", "noproof", "cgrid", "rtlch",
    "ltrch", "loch", "hich", "dbch", "af", "afs", "ab", "ai", "alang", "fcs", "ltrpar", "ltrsect", "ltrrow", "ltrmark",
    "themelang", "themelangfe", "themelangcs", "stshfdbch", "stshfloch", "stshfhich", "stshfbi", "nosupersub",
    // revision marks and styles (their properties stand on the text too)
    "insrsid", "charrsid", "pararsid", "sectrsid", "rsidroot", "s", "cs", "outlinelevel",
    // paragraph details without a visible effect here
    "nowidctlpar", "widctlpar", "wrapdefault", "aspalpha", "aspnum", "faauto", "adjustright", "nosnaplinegrid",
    // fields
    "fldlock", "flddirty", "fldedit",
    // the document's and the section's settings
    "viewkind", "viewscale", "viewzk", "viewbksp", "widowctrl", "ftnbj", "aenddoc", "aftnnar", "ftnnar", "hyphhotz",
    "trackmoves", "trackformatting", "donotembedsysfont", "relyonvml", "donotembedlingdata", "grfdocevents",
    "validatexml", "showplaceholdtext", "ignoremixedcontent", "saveinvalidxml", "showxmlerrors", "noxlattoyen",
    "expshrtn", "noultrlspc", "dntblnsbdb", "nospaceforul", "formshade", "horzdoc", "dgmargin", "dghspace", "dgvspace",
    "dghorigin", "dgvorigin", "dghshow", "dgvshow", "jexpand", "pgbrdrhead", "pgbrdrfoot", "splytwnine", "ftnlytwnine",
    "htmautsp", "nolnhtadjtbl", "useltbaln", "alntblind", "lytcalctblwd", "lyttblrtgr", "lnbrkrule", "nobrkwrptbl",
    "snaptogridincell", "allowfieldendsel", "wrppunct", "asianbrkrule", "newtblstyruls", "nogrowautofit",
    "usenormstyforlist", "noindnmbrts", "felnbrelev", "nocxsptable", "indrlsweleven", "noafcnsttbl", "afelev", "utinl",
    "hwelev", "spltpgpar", "notcvasp", "notbrkcnstfrctbl", "notvatxbx", "krnprsnet", "cachedcolbal", "nouicompat",
    "fet", "nofeaturethrottle", "ilfomacatclnup", "sectd", "sbknone", "endnhere", "sectlinegrid", "sectdefaultcl",
    "sftnbj", "colsx", "bliptag", "blipupi", "ftnrstcont", "aftnrstcont", "aftnbj", "sftnrstcont", "saftnrstcont", "pgndec", "pgncont", "pgnrestart", "psz", "fromtext", "fromhtml",
};
// Words that pass with the value 0 only (1 for "cols", the one column; 1 for
// "pgnstarts", the first page number, and the footnotes' first numbers; 100
// for "charscalex").
const struct {
    const char* woord;
    int waarde;
} kMetWaarde[] = {
    {"li", 0}, {"ri", 0}, {"fi", 0}, {"lin", 0}, {"rin", 0}, {"up", 0}, {"dn", 0}, {"v", 0}, {"itap", 0},
    {"expnd", 0}, {"expndtw", 0}, {"kerning", 0}, {"gutter", 0}, {"linex", 0}, {"sbauto", 0}, {"saauto", 0},
    {"chshdng", 0}, {"cols", 1}, {"pgnstarts", 1}, {"charscalex", 100}, {"piccropl", 0}, {"piccropr", 0}, {"piccropt", 0},
    {"piccropb", 0}, {"ftnstart", 1}, {"aftnstart", 1}, {"sftnstart", 1},
};
// The words a bottom border is made of.
const char* const kRandWoorden[] = {"brdrs", "brdrth", "brdrdb", "brdrdot", "brdrdash", "brdrhair", "brdrw", "brsp"};
// Groups the reader passes over whole and whose words change nothing that
// is shown (a picture's alternative for readers without its container among
// them); of the others an embedded object in them still counts.
const char* const kOverslagenGroepen[] = {"fonttbl", "colortbl", "stylesheet", "info", "mmathPr", "latentstyles", "nonshppict"};
const char* const kInhoudInGroep[] = {"object", "shp", "shpinst", "shptxt", "do"};
// The page headers and footers, each kind once: \header and \headerr are one kind, as \footer and \footerr.
const char* const kGebieden[] = {"header", "headerr", "footer", "footerr", "headerf", "footerf", "headerl", "footerl"};
int GebiedSoort(const QByteArray& woord)
{
    for (int i = 0; i < 8; ++i)
        if (woord == kGebieden[i]) return i < 4 ? i / 2 : i - 2;
    return -1;
}

template <size_t N>
bool InLijst(const char* const (&lijst)[N], const QByteArray& woord)
{
    for (const char* w : lijst)
        if (woord == w) return true;
    return false;
}

// The first word of a field instruction from `p`: past spaces, groups and
// control words of its formatting.
QByteArray VeldNaamVanaf(const QByteArray& rtf, qsizetype p)
{
    const qsizetype n = rtf.size();
    while (p < n) {
        if (rtf[p] == ' ' || rtf[p] == '{' || rtf[p] == '}' || rtf[p] == '\r' || rtf[p] == '\n') {
            ++p;
        } else if (rtf[p] == '\\' && p + 1 < n && std::isalpha(static_cast<unsigned char>(rtf[p + 1]))) {
            ++p;
            while (p < n && std::isalnum(static_cast<unsigned char>(rtf[p]))) ++p;
            if (p < n && rtf[p] == '-') ++p;
            while (p < n && std::isdigit(static_cast<unsigned char>(rtf[p]))) ++p;
        } else {
            break;
        }
    }
    qsizetype e = p;
    while (e < n && std::isalpha(static_cast<unsigned char>(rtf[e]))) ++e;
    return rtf.mid(p, e - p).toUpper();
}

// The switches of a field instruction from `p` (past its name) to the end of
// its group: the text with its groups and formatting left out.
QByteArray VeldSchakelaars(const QByteArray& rtf, qsizetype p)
{
    const qsizetype n = rtf.size();
    while (p < n && std::isalpha(static_cast<unsigned char>(rtf[p]))) ++p;
    QByteArray uit;
    int diepte = 0;
    for (; p < n; ++p) {
        const char c = rtf[p];
        if (c == '{') ++diepte;
        else if (c == '}' && --diepte < 0) break;
        else if (c == '\\' && p + 1 < n && std::isalpha(static_cast<unsigned char>(rtf[p + 1]))) {
            while (p + 1 < n && std::isalnum(static_cast<unsigned char>(rtf[p + 1]))) ++p;
            if (p + 1 < n && rtf[p + 1] == ' ') ++p;
        } else if (c == '\\' && p + 1 < n) uit += rtf[++p];
        else if (c != '\r' && c != '\n') uit += c;
    }
    return uit.simplified();
}

// A page number in figures or in Roman numbers, as the reader keeps them.
bool IsBewaardPaginaFormaat(const QByteArray& schakelaars)
{
    const QList<QByteArray> delen = schakelaars.split(' ');
    for (qsizetype i = 0; i < delen.size(); ++i) {
        if (delen[i].isEmpty()) continue;
        if (delen[i] != "\\*" || i + 1 >= delen.size()) return false;
        const QByteArray vorm = delen[++i];
        if (vorm != "MERGEFORMAT" && vorm != "Arabic" && vorm != "ROMAN" && vorm != "Roman" && vorm != "roman") return false;
    }
    return true;
}

}  // namespace

bool IsLeesbareRtf(const QByteArray& rtf)
{
    const qsizetype n = rtf.size();
    int diepte = 0;
    int kopDiepte = -1;        // the depth of a header, footer or footnote group while inside it
    bool inVoetnoot = false;   // that group is a footnote
    int overslaanDiepte = -1;  // the depth of a group passed over while inside it
    int afbeeldingDiepte = -1; // the depth of a picture's group while inside it
    bool afbeeldingSoort = false;  // that picture is in a format drawn here
    bool gebieden[6] = {};     // the kinds of header and footer read
    int voetnootMarken = 0, voetnoten = 0;
    bool groepBegint = false;  // the next control word is the first of its group
    bool ster = false;         // after "\*": the group is ignorable
    bool randOnder = false;    // border words now belong to \brdrb
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++diepte;
            groepBegint = true;
            continue;
        }
        if (c == '}') {
            if (diepte == kopDiepte) {
                kopDiepte = -1;
                inVoetnoot = false;
            }
            if (diepte == overslaanDiepte) overslaanDiepte = -1;
            if (diepte == afbeeldingDiepte) {
                if (!afbeeldingSoort) return false;
                afbeeldingDiepte = -1;
            }
            --diepte;
            groepBegint = false;
            continue;
        }
        if (c != '\\') {
            if (c != '\r' && c != '\n') groepBegint = false;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
        if (j == i + 1) {
            // A control symbol: "\*" marks an ignorable group, the others are text.
            if (j < n && rtf[j] == '*') ster = true;
            else groepBegint = false;
            ++i;
            continue;
        }
        const QByteArray woord = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && rtf[k] == '-') ++k;
        while (k < n && rtf[k] >= '0' && rtf[k] <= '9') ++k;
        const QByteArray getal = rtf.mid(j, k - j);
        const bool metGetal = !getal.isEmpty() && getal != "-";
        const long long waarde = metGetal ? getal.toLongLong() : 1;
        i = k - 1;
        const bool eerste = groepBegint;
        groepBegint = false;
        const bool negeerbaar = ster;
        ster = false;
        if (overslaanDiepte >= 0) {
            if (InLijst(kInhoudInGroep, woord)) return false;
            continue;
        }
        if (eerste && negeerbaar && woord == "shppict") continue;  // a picture's container
        if (eerste && (negeerbaar || InLijst(kOverslagenGroepen, woord)) && woord != "fldinst") {
            if (InLijst(kInhoudInGroep, woord)) return false;
            overslaanDiepte = diepte;
            continue;
        }
        if (woord == "ansicpg" && !IsLeesbareCodepagina(static_cast<int>(waarde))) return false;
        if (woord == "fldinst") {
            if (kopDiepte < 0 || inVoetnoot || VeldNaamVanaf(rtf, k) != "PAGE") return false;
            qsizetype naam = k;
            while (naam < n && !std::isalpha(static_cast<unsigned char>(rtf[naam]))) ++naam;
            if (!IsBewaardPaginaFormaat(VeldSchakelaars(rtf, naam))) return false;
            overslaanDiepte = diepte;  // the instruction's text
            continue;
        }
        if (const int soort = GebiedSoort(woord); soort >= 0) {
            if (kopDiepte >= 0 || gebieden[soort]) return false;
            gebieden[soort] = true;
            kopDiepte = diepte;
            continue;
        }
        if (woord == "footnote") {
            // A note with the automatic number of its mark.
            if (kopDiepte >= 0 || ++voetnoten > voetnootMarken) return false;
            kopDiepte = diepte;
            inVoetnoot = true;
            continue;
        }
        if (woord == "chftn") {
            if (kopDiepte < 0) ++voetnootMarken;
            else if (!inVoetnoot) return false;
            continue;
        }
        if (woord == "chpgn") {
            if (kopDiepte < 0 || inVoetnoot) return false;
            continue;
        }
        if (woord == "pict") {
            afbeeldingDiepte = diepte;
            afbeeldingSoort = false;
        }
        if (woord == "pngblip" || woord == "jpegblip") afbeeldingSoort = afbeeldingDiepte >= 0;
        if (woord == "bin" && afbeeldingDiepte >= 0) return false;
        if (woord == "pard") randOnder = false;
        if (woord == "brdrb") randOnder = true;
        if (InLijst(kRandWoorden, woord)) {
            if (!randOnder) return false;
            continue;
        }
        if (InLijst(kBewaardeWoorden, woord) || InLijst(kZonderGevolg, woord)) continue;
        bool metToegestaneWaarde = false;
        for (const auto& m : kMetWaarde)
            if (woord == m.woord) metToegestaneWaarde = metGetal && waarde == m.waarde;
        if (!metToegestaneWaarde) return false;
    }
    return true;
}

std::vector<QTextDocument*> RtfGebieden(const TRtfDocument& doc)
{
    std::vector<QTextDocument*> gebieden;
    for (const auto* d : {&doc.kop, &doc.voet, &doc.kopEerste, &doc.voetEerste, &doc.kopLinks, &doc.voetLinks})
        if (*d) gebieden.push_back(d->get());
    for (const auto& noot : doc.voetnoten) gebieden.push_back(noot.get());
    return gebieden;
}
