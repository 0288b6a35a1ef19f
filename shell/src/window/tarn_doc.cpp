// The program's document, which holds no data.
#include "tarn_doc.h"

bool CTarnDoc::OnNewDocument() {
    ++documentNumber_;
    return true;
}

void CTarnDoc::OnFileNew() {
    OnNewDocument();
}

void CTarnDoc::OnFileOpen() {}

void CTarnDoc::OnFileSave() {}
