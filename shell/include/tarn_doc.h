// CTarnDoc, the program's document. It holds no data: the photos live in the photo store and
// the settings in TARN.CFG. Its generic document commands (Ctrl+N, and an Open and a Save that
// no key reaches) therefore have nothing to read, write or clear, and touch neither the photo
// store nor any setting. The program's own Open and Save are separate commands of the File
// menu, the SYS bar and the keys Ctrl+O and Ctrl+S.
#ifndef LUMETTA_TARN_DOC_H
#define LUMETTA_TARN_DOC_H

#include <QObject>

class CTarnDoc : public QObject {
    Q_OBJECT

public:
    explicit CTarnDoc(QObject* parent = nullptr) : QObject(parent) {}

    // A new, empty document. Nothing to clear. True.
    bool OnNewDocument();

    // The generic commands: New (57600) starts a new empty document; Open (57601) and Save
    // (57603) have no data to take from or put in a file, so they pick no file and do nothing.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();

    // How many new documents were started (1 once the window exists).
    int documentNumber() const { return documentNumber_; }

private:
    int documentNumber_ = 0;
};

#endif
