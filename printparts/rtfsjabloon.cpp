/*
 * Streams the template through two fixed buffers, byte by byte, and replaces bracketed names on
 * the way. The scanner looks one byte ahead, so a field hands back the byte that follows it. Read
 * and block-write errors are remembered while the scan runs on, and are looked at after the last
 * partial block is written. The output is saved as the final step, and only if no error was
 * recorded.
 */
#include "rtfsjabloon.h"

#include "foundation/cp1252.h"
#include "foundation/veiligschrijven.h"
#include "print/rtftekst.h"

#include <QFile>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int kBlok = 1024;
constexpr int kMaxNaam = 20;  // a name reaching this length is no field

// Holds the state of one merge and does not close the two descriptors. Call scan, then
// sluitUitvoer, then resultaat; before sluitUitvoer up to 1023 bytes may still be in the buffer.
class SjabloonSamenvoeging {
public:
    SjabloonSamenvoeging(int in, int uit) : in_(in), uit_(uit) {}

    int resultaat() const { return resultaat_; }

    void scan(const TSjabloonVeldWaarde& waarde, const TSjabloonSchakelveld& magSchakelen) {
        magSchakelen_ = &magSchakelen;
        int b = leesByte();
        while (b >= 0) {
            // Fields are handled while copying is off too, since otherwise no field could switch
            // it on again.
            if (b == '[') {
                b = veld(waarde);  // returns the byte that follows the field, or -1
                continue;
            }
            if (kopieren_) schrijfByte(static_cast<char>(b));
            b = leesByte();
        }
    }

    // Writes the last partial block; an error here reaches the caller.
    void sluitUitvoer() {
        if (uitPos_ > 0 && !schrijfAlles(uitBuf_, uitPos_)) {
            // errno is saved at once, before another call can change it.
            const int fout = errno;
            uitPos_ = 0;
            throw std::system_error(fout, std::generic_category(), "RTF-uitvoer");
        }
        uitPos_ = 0;
    }

private:
    // Reads one merge field after its "[". Returns the next byte to scan
    // (the byte already read but not part of the field), or -2 to read on.
    int veld(const TSjabloonVeldWaarde& waarde) {
        // Name and formatting are collected apart. "[na\b am]" gives the name "naam" and the codes
        // "\b ", which are written before the value.
        QByteArray naam;
        QByteArray codes;
        enum class Einde { Sluit, Open, Eind, Lang } einde = Einde::Eind;
        int b = leesByte();
        while (true) {
            if (b < 0) { einde = Einde::Eind; break; }
            if (b == '\\') {
                codes.append('\\');
                b = leesByte();
                while (b >= 0 && b != ' ' && b != '[' && b != ']' && b != '{' && b != '}') {
                    codes.append(static_cast<char>(b));
                    b = leesByte();
                }
                // The space that ends a control word belongs to it; left in the name, it would
                // make the lookup fail to match.
                if (b == ' ') {
                    codes.append(' ');
                    b = leesByte();
                }
                continue;
            }
            // Braces are kept so that groups opened or closed inside the brackets stay balanced.
            // An escaped brace arrives here as well, after its backslash went into the codes.
            if (b == '{' || b == '}') {
                codes.append(static_cast<char>(b));
                b = leesByte();
                continue;
            }
            if (b == ']') { einde = Einde::Sluit; break; }
            if (b == '[') { einde = Einde::Open; break; }
            naam.append(static_cast<char>(b));
            if (naam.size() >= kMaxNaam) { einde = Einde::Lang; break; }
            b = leesByte();
        }

        // Formatting inside the brackets stays, whether copying is on or not.
        for (char c : codes) schrijfByte(c);

        if (einde == Einde::Sluit) {
            const QString veldnaam = ib::VanCp1252(naam);
            const QString tekst = waarde(veldnaam);
            const bool schakelaar = tekst == QLatin1String("!uit!") || tekst == QLatin1String("!aan!");
            // The empty test comes first because calling an empty std::function throws.
            if (schakelaar && (!*magSchakelen_ || (*magSchakelen_)(veldnaam)))
                kopieren_ = tekst == QLatin1String("!aan!");
            else if (kopieren_)
                schrijfWaarde(tekst);
            return leesByte();
        }
        // Not a field after all: the bracket and the name bytes go back as plain text.
        if (kopieren_) {
            schrijfByte('[');
            for (char c : naam) schrijfByte(c);
        }
        // The new bracket may start a real field: "[ab[naam]" gives "[ab" followed by the value of
        // naam.
        if (einde == Einde::Open) return '[';
        if (einde == Einde::Eind) return -1;
        return leesByte();
    }

    void schrijfWaarde(const QString& tekst) {
        for (const char c : RtfTekst(tekst, TRtfTekstVorm::Veldwaarde)) schrijfByte(c);
    }

    // Returns -1 at the end and after a read error; klaar_ keeps it that way, so no further read
    // is tried.
    int leesByte() {
        if (klaar_) return -1;
        if (inPos_ >= inAantal_) {
            ssize_t n;
            do {
                n = ::read(in_, inBuf_, kBlok);
            } while (n < 0 && errno == EINTR);
            if (n < 0) {
                if (resultaat_ == 0) resultaat_ = errno;
                klaar_ = true;
                return -1;
            }
            if (n == 0) {
                klaar_ = true;
                return -1;
            }
            inAantal_ = static_cast<int>(n);
            inPos_ = 0;
        }
        // Without the cast, bytes above 127 could become negative where char is signed and be
        // taken for the end of the file.
        return static_cast<unsigned char>(inBuf_[inPos_++]);
    }

    // A full block is written at once, so uitPos_ is below kBlok on return. After a failed write
    // the scan goes on, and the first error is kept.
    void schrijfByte(char c) {
        uitBuf_[uitPos_++] = c;
        if (uitPos_ == kBlok) {
            if (!schrijfAlles(uitBuf_, kBlok) && resultaat_ == 0) resultaat_ = 1000 + errno;
            uitPos_ = 0;
        }
    }

    // write may accept part of the data: if 600 of 1024 bytes go out, the loop offers the other
    // 424.
    bool schrijfAlles(const char* data, int lengte) {
        while (lengte > 0) {
            const ssize_t n = ::write(uit_, data, static_cast<size_t>(lengte));
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            data += n;
            lengte -= static_cast<int>(n);
        }
        return true;
    }

    int in_;
    int uit_;
    char inBuf_[kBlok];
    int inPos_ = 0;
    int inAantal_ = 0;
    bool klaar_ = false;
    char uitBuf_[kBlok];
    int uitPos_ = 0;
    int resultaat_ = 0;
    bool kopieren_ = true;
    const TSjabloonSchakelveld* magSchakelen_ = nullptr;
};

}  // namespace

int VoegRtfSjabloonSamen(const QString& sjabloon, const QString& uitvoer,
                         const TSjabloonVeldWaarde& waarde, const TSjabloonSchakelveld& magSchakelen) {
    const QByteArray inNaam = QFile::encodeName(sjabloon);
    // The template is opened first, so a missing one returns before the output is touched.
    const int in = ::open(inNaam.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    // Never through a link, a read-only letter refused, and a letter is
    // written whole or not at all (private: it holds client data).
    TVeiligBestand bestand(uitvoer, TBestandsToegang::Prive);
    QString reden;
    if (!bestand.Open(reden)) {
        ::close(in);
        // Open reports its reason as text, so the error number is derived from the state of the
        // target and its folder.
        if (IsAlleenLezenDoel(uitvoer)) return 1000 + EACCES;
        return QFileInfo(uitvoer).absoluteDir().exists() ? 1000 + EIO : 1000 + ENOENT;
    }
    const int uit = static_cast<QFileDevice&>(bestand.Apparaat()).handle();
    SjabloonSamenvoeging run(in, uit);
    // The caller's lookup may throw, and the raw descriptor has no owner that would close it.
    try {
        run.scan(waarde, magSchakelen);
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
    // The last block has to be out before the result is judged and the file is saved; a letter
    // under 1024 bytes is written entirely here.
    run.sluitUitvoer();
    if (run.resultaat() != 0) return run.resultaat();
    return bestand.Bewaar(reden) ? 0 : 1000 + EIO;
}
