#pragma once

// Reader of an EDIFACT interchange whose separators are control characters
// (segment terminator 0x1C, data element separator 0x1D, component separator
// 0x1F, release character 0x00). The file is read in blocks of 256 bytes, one
// segment per LeesSegment; every byte outside the accepted character set
// (line breaks included) is skipped. The reader takes outside files, so every
// error is an EEDIfout with a Dutch text and the number of segments it reads
// is capped by the file size: a file can never make it loop or grow without
// bound.

#include "foundation/tavfout.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class EEDIfout : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// The known segment tags; the position in the table is the tag number.
// Number 0 (three blanks) means that no tag was read.
const std::vector<const char*>& EdiTags();

class TEDIsegment {
public:
    int Tag = 0;
    // The data elements, each a list of its components.
    std::vector<QStringList> Elementen;

    void Wis();
    QString TagTekst() const;
    // The tag, then per element "|" and its components joined with "\".
    QString AlsTekst() const;
};

class TEDIfile {
public:
    static constexpr int BlokGrootte = 256;

    // Opens the file read-only; raises EEDIfout when it cannot be opened or
    // holds no bytes.
    explicit TEDIfile(const QString& bestandsnaam);
    // Reads from an open device (used for data that is already in memory);
    // the name only appears in messages.
    TEDIfile(std::unique_ptr<QIODevice> bron, const QString& naam);
    ~TEDIfile();
    TEDIfile(const TEDIfile&) = delete;
    TEDIfile& operator=(const TEDIfile&) = delete;

    // Reads the next segment into Segment(). Afterwards Eof() tells whether
    // the end of the file was reached (then the segment holds nothing more).
    void LeesSegment();

    const TEDIsegment& Segment() const { return m_segment; }
    bool Eof() const { return m_eof; }
    int SegmentNummer() const { return m_segmentNr; }
    int AantalGelezen() const { return m_aantal; }
    qint64 MaxSegmenten() const { return m_maxSegmenten; }

private:
    void Start(const QString& naam);
    uint8_t VolgendeByte();
    uint8_t LeesTeken();
    void LeesTag();

    std::unique_ptr<QIODevice> m_bron;
    TEDIsegment m_segment;
    std::array<char, BlokGrootte> m_buffer{};
    int m_gevuld = 0;
    int m_positie = 0;
    bool m_bufferLeeg = true;
    bool m_eof = false;
    bool m_escape = false;
    int m_segmentNr = -1;
    int m_aantal = 0;
    qint64 m_maxSegmenten = 0;
};
