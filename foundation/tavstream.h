#pragma once

// The typed item stream: the storage format of every document that holds a
// whole in-memory structure (the return, the next-year figures, the annual
// accounts). An in-memory byte buffer filled item by item; each item is
//
//   type (int32 LE) | length n (int32 LE) | n bytes of data
//
// type 1 is a Windows-1252 text with its terminating 0 byte counted in n,
// type 3 a 32-bit integer, any other type a fixed-size record block. No
// header, count or checksum: the meaning comes from the writer's order.
//
// Reading keeps one header read ahead: the current type and length belong to
// the next unread item. After the last item (or a short read) the error flag
// is set and the current header reads type 0, length 0 from then on.

#include "foundation/tavfout.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// A stream item of another kind or size than the reader expects.
class EStreamError : public ETavFout {
public:
    using ETavFout::ETavFout;
};

class TTavIOStream {
public:
    static constexpr int32_t TypeTekst = 1;
    static constexpr int32_t TypeInteger = 3;

    TTavIOStream() = default;
    virtual ~TTavIOStream() = default;
    TTavIOStream(const TTavIOStream&) = delete;
    TTavIOStream& operator=(const TTavIOStream&) = delete;

    // Writes the document's in-memory structures into the stream.
    virtual bool Opslaan() = 0;
    // Rebuilds the document's in-memory structures from the stream.
    virtual bool Inlezen() = 0;

    // The bytes, as handed to a database blob or a file.
    const QByteArray& Bytes() const { return m_data; }
    qsizetype Size() const { return m_data.size(); }
    qsizetype Positie() const { return m_positie; }
    // Replaces the contents by stored bytes; position 0, no header read yet.
    void LaadBytes(const QByteArray& bytes);
    // Loads a stored document file. False with the reason when it cannot be read.
    bool LaadUitBestand(const QString& pad, QString& fout);
    // The file the bytes were loaded from, for messages; empty when they
    // came from elsewhere (a database document).
    const QString& Bron() const { return m_bron; }
    // Writes the bytes to a file through a temporary name, so that a failed
    // write never leaves a half-written document. False with the reason.
    bool BewaarInBestand(const QString& pad, QString& fout) const;

    // Writing. Each returns true on success; a failure is reported through
    // ErrorMessage and remembered (SchrijfFout) until the next Leeg. After a
    // failure the stream is incomplete: later writes are skipped without a
    // further message.
    void Leeg();
    // Makes room for `grootte` more bytes at once, so that a writer that
    // knows about how large its document becomes fills one buffer.
    void Reserveer(qsizetype grootte);
    bool SchrijfItem(const char* data, int32_t lengte, int32_t type);
    bool SchrijfItem(const QByteArray& data, int32_t type);
    bool WriteString(const QString& tekst);
    bool WriteInteger(int32_t waarde);
    // True when a write since the last Leeg failed: the stream is incomplete
    // and must not be stored.
    bool SchrijfFout() const { return m_schrijfFout; }

    // Reading.
    void Begin();
    bool LeesKop();
    // Reads the current item's data (resized to its length) and moves to the
    // next header. False when the length is 0 or negative or the data came short.
    bool LeesData(QByteArray& doel);
    // The same into a buffer of fixed size; a longer item is a read failure.
    bool LeesData(char* doel, qsizetype capaciteit);
    void ReadString(QString& tekst);
    QString ReadString();
    // ReadString, kept to at most 40 characters (a 40-character text field).
    void LeesTekst40(QString& doel);
    // ReadString, kept to at most 1 character (an answer field).
    void LeesTeken(QString& doel);
    void ReadInteger(int32_t& waarde);
    int32_t ReadInteger();
    // True when the current item is a record of this type and size; false
    // (nothing consumed) for another type; EStreamError for this type with
    // another size.
    bool ControleerItem(int32_t grootte, int32_t type);

    int32_t HuidigType() const { return m_huidigType; }
    int32_t HuidigeLengte() const { return m_huidigeLengte; }
    bool FoutVlag() const { return m_fout; }
    // True when a read met a damaged item (a header or data cut off, a length
    // beyond the end of the stream, a text without its 0 byte, an integer not
    // 4 bytes long), as opposed to the normal end of the stream.
    bool Beschadigd() const { return m_beschadigd; }
    // True when the damage is fewer bytes than a header after the last
    // whole item: bytes added after the end, nothing cut off.
    bool RestNaLaatsteItem() const { return m_restNaLaatste; }

protected:
    // Called before one whole item of `grootte` bytes (header included) of
    // this type is put at the write position. A device that refuses the write
    // raises; nothing of the item is then written. The buffer accepts all.
    virtual void ControleerSchrijven(int32_t type, qsizetype grootte);

private:
    // Puts the header of an item with `lengte` data bytes at the write
    // position, moves past the whole item and answers where its data go.
    char* NieuwItem(int32_t type, int32_t lengte);
    // Runs one write; a failure is reported and remembered (SchrijfFout).
    template <class Schrijf>
    bool SchrijfVeilig(Schrijf schrijf);
    void MeldFout(const QString& melding) const;
    void ZetLeesfout();
    qsizetype Rest() const { return m_data.size() - m_positie; }

    QByteArray m_data;
    QString m_bron;
    qsizetype m_positie = 0;
    int32_t m_huidigeLengte = 0;
    int32_t m_huidigType = 0;
    bool m_fout = false;
    bool m_beschadigd = false;
    bool m_restNaLaatste = false;
    bool m_schrijfFout = false;
};
