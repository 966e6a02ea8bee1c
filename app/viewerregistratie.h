#pragma once

// The document viewers: the RTF editor behind the print dialogs and the
// letters, the XML/XBRL viewer with the taxonomy's labels, the EDI viewer
// and the document display by kind. Run once by the start-up work.
void RegistreerViewers();
