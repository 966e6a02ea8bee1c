#include "print/rtftekst.h"

#include "foundation/cp1252.h"

QByteArray RtfTekst(const QString& tekst, TRtfTekstVorm vorm)
{
    static const char hex[] = "0123456789abcdef";
    const bool document = vorm == TRtfTekstVorm::Document;
    QByteArray uit;
    uit.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar q = tekst.at(i);
        const char16_t u = q.unicode();
        const bool regeleinde =
            document ? u == QChar::LineSeparator
                     : u == u'\n' || (u == u'\r' && (i + 1 == tekst.size() || tekst.at(i + 1) != u'\n'));
        // Control characters are never written raw: a tab and a line break
        // become their control words, the others (a 0 byte among them) are
        // left out.
        if (u == u'\t') {
            uit += "\\tab ";
        } else if (regeleinde) {
            uit += "\\line ";
        } else if (u < 0x20 || (u == 0x7F && !document)) {
            continue;
        } else if (u == u'\\' || u == u'{' || u == u'}') {
            uit += '\\';
            uit += static_cast<char>(u);
        } else if (u < 0x80) {
            uit += static_cast<char>(u);
        } else if (u == 0xA0 && document) {
            uit += "\\~";
        } else if (u == 0x2011 && document) {
            uit += "\\_";
        } else if (ib::IsCp1252Teken(q)) {
            const auto b = static_cast<unsigned char>(ib::NaarCp1252(QString(q)).at(0));
            uit += "\\'";
            uit += hex[b >> 4];
            uit += hex[b & 0xF];
        } else {
            // A signed 16-bit number (a character beyond 16 bits as its two
            // halves) with "?" for a reader without Unicode.
            const QByteArray code = "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
            uit += document ? code : "{\\uc1" + code + '}';
        }
    }
    return uit;
}
