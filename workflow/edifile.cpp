/*
 * Turns a byte stream into segments, one per LeesSegment call. VolgendeByte serves bytes from a
 * block buffer, LeesTeken drops unaccepted ones and handles the release character, and LeesTag and
 * LeesSegment build the tag and its elements from the result. The end of the data is passed up as
 * a blank together with m_eof, so each level has to look at m_eof before it trusts the character
 * it got.
 */
#include "workflow/edifile.h"

#include <QFile>

namespace {

constexpr uint8_t SegmentEinde = 0x1C;
constexpr uint8_t DataScheiding = 0x1D;
constexpr uint8_t ComponentScheiding = 0x1F;
constexpr uint8_t Vrijgave = 0x00;

bool IsScheiding(uint8_t b) { return b == SegmentEinde || b == DataScheiding || b == ComponentScheiding; }

// Blank to '"', '%' to '?', the letters and the three separators.
bool IsToegestaan(uint8_t b)
{
    return (b >= 0x20 && b <= 0x22) || (b >= 0x25 && b <= 0x3F) || (b >= 'A' && b <= 'Z') ||
           (b >= 'a' && b <= 'z') || IsScheiding(b);
}

// This must remain the position of "UNA" in EdiTags(); a tag inserted before it would shift the
// number.
constexpr int TagUNA = 1;

}  // namespace

const std::vector<const char*>& EdiTags()
{
    static const std::vector<const char*> tags = {
        "   ", "UNA", "UNB", "UNH", "BGM", "DTM", "GIS", "UCI", "TXT", "FTX", "CUX", "LOC",
        "PNA", "ADR", "CTA", "COM", "FII", "DSI", "COD", "PCD", "QTY", "MOA", "LIN", "RFF",
        "CNT", "UNT", "UNZ", "UNS", "DOC", "NAD", "TAX", "UCM", "UCX", "UCR", "UCD"};
    return tags;
}

void TEDIsegment::Wis()
{
    Tag = 0;
    Elementen.clear();
}

QString TEDIsegment::TagTekst() const
{
    const auto& tags = EdiTags();
    return QString::fromLatin1(Tag >= 0 && Tag < static_cast<int>(tags.size()) ? tags[Tag] : tags[0]);
}

QString TEDIsegment::AlsTekst() const
{
    QString tekst = TagTekst();
    // Elements {a, b} and {c} under the tag BGM give "BGM|a\b|c".
    for (const QStringList& element : Elementen) tekst += QLatin1Char('|') + element.join(QLatin1Char('\\'));
    return tekst;
}

TEDIfile::TEDIfile(const QString& bestandsnaam)
{
    auto bestand = std::make_unique<QFile>(bestandsnaam);
    if (!bestand->open(QIODevice::ReadOnly))
        throw EEDIfout(QStringLiteral("Bestand kan niet worden geopend: \n\r") + bestandsnaam);
    m_bron = std::move(bestand);
    Start(bestandsnaam);
}

TEDIfile::TEDIfile(std::unique_ptr<QIODevice> bron, const QString& naam) : m_bron(std::move(bron))
{
    // The device may arrive open or closed; a closed one is opened here.
    if (!m_bron || (!m_bron->isOpen() && !m_bron->open(QIODevice::ReadOnly)))
        throw EEDIfout(QStringLiteral("Bestand kan niet worden geopend: \n\r") + naam);
    Start(naam);
}

TEDIfile::~TEDIfile() = default;

void TEDIfile::Start(const QString& naam)
{
    const qint64 grootte = m_bron->size();
    if (grootte <= 0) throw EEDIfout(QStringLiteral("Bestand bevat geen gegevens: \n\r") + naam);
    // One segment is allowed per four bytes, a tag of three and a separator: 1000 bytes allow at
    // most 250 reads.
    m_maxSegmenten = grootte / 4;
    m_segment.Wis();
    m_bufferLeeg = true;
    m_eof = false;
    m_escape = false;
    // LeesSegment raises both counters before it reads, so the first segment has number 0 while
    // the count is 1.
    m_segmentNr = -1;
    m_aantal = 0;
}

// The next byte of the file, or a blank once the end is reached. A block that
// was not full is the last one: after its last byte comes the end.
uint8_t TEDIfile::VolgendeByte()
{
    if (m_eof) return ' ';
    if (!m_bufferLeeg && m_positie >= m_gevuld) {
        // A file of 600 bytes comes in blocks of 256, 256 and 88, and the short one ends it
        // without another read. With 512 bytes the last block is full, so the end shows up only
        // when the next read returns nothing.
        if (m_gevuld < BlokGrootte) {
            m_eof = true;
            return ' ';
        }
        m_bufferLeeg = true;
    }
    if (m_bufferLeeg) {
        const qint64 gelezen = m_bron->read(m_buffer.data(), BlokGrootte);
        m_gevuld = gelezen > 0 ? static_cast<int>(gelezen) : 0;
        m_positie = 0;
        m_bufferLeeg = false;
        if (m_gevuld == 0) {
            m_eof = true;
            return ' ';
        }
    }
    return static_cast<uint8_t>(m_buffer[m_positie++]);
}

// The next accepted character; m_escape tells whether a release character
// went before it, which makes a separator plain data.
uint8_t TEDIfile::LeesTeken()
{
    m_escape = false;
    for (;;) {
        const uint8_t b = VolgendeByte();
        // The release mark survives skipped bytes: 0x00, a line break and 0x1D still make the
        // separator plain data. The loop ends at the end of the file because the filler blank is
        // an accepted character.
        if (b == Vrijgave && !m_escape) {
            m_escape = true;
            continue;
        }
        if (IsToegestaan(b)) return b;
    }
}

void TEDIfile::LeesTag()
{
    QByteArray tekst;
    for (int i = 0; i < 3; ++i) {
        uint8_t b = LeesTeken();
        // Tags are matched without regard to case, so "unb" is read as UNB.
        if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 'a' + 'A');
        tekst.append(static_cast<char>(b));
    }
    const auto& tags = EdiTags();
    int nummer = -1;
    for (int i = 0; i < static_cast<int>(tags.size()); ++i)
        if (tekst == tags[i]) {
            nummer = i;
            break;
        }
    if (nummer < 0) throw EEDIfout(QStringLiteral("Onbekende TAG: ") + QString::fromLatin1(tekst));
    m_segment.Tag = nummer;
    // UNA needs no separator after it; the next read starts directly behind its three letters.
    if (nummer == TagUNA) return;
    const uint8_t volgende = LeesTeken();
    // At the end of the file the character is just the filler blank, so it must not be tested as a
    // separator.
    if (m_eof) return;
    if (volgende != DataScheiding) throw EEDIfout(QStringLiteral("Tag niet gevolgd door dataseparator"));
}

void TEDIfile::LeesSegment()
{
    // The attempt that runs into the end of the file is counted too.
    ++m_segmentNr;
    ++m_aantal;
    if (m_aantal > m_maxSegmenten) throw EEDIfout(QStringLiteral("Maximum mogelijk aantal segmenten overschreden"));
    m_segment.Wis();
    LeesTag();
    if (m_eof) return;
    if (m_segment.Tag == TagUNA) return;
    if (m_segment.Tag == 0) throw EEDIfout(QStringLiteral("TAG niet aangetroffen"));

    bool nieuwElement = true;
    QString tekst;
    for (;;) {
        const uint8_t b = LeesTeken();
        const bool einde = m_eof;
        // Ordinary characters and released separators extend the current text; a bare separator or
        // the end of the file closes it. The input a 0x1F b 0x1D c 0x1C gives the elements {a, b}
        // and {c}.
        if (!einde && (!IsScheiding(b) || m_escape)) {
            tekst.append(QLatin1Char(static_cast<char>(b)));
            continue;
        }
        if (nieuwElement || m_segment.Elementen.empty())
            m_segment.Elementen.push_back(QStringList{tekst});
        else
            m_segment.Elementen.back().append(tekst);
        tekst.clear();
        if (einde || b == SegmentEinde) return;
        // A data separator makes the next text open a new element; after a component separator it
        // joins the current one.
        nieuwElement = b == DataScheiding;
    }
}
