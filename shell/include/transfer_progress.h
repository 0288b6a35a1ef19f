// The transfer-progress window: a modeless dialog "Transfer  Progress", centred on the screen,
// with the text "Loading Image . . . . .", the line saying which photo of how many is being
// fetched, a bar from 0 to 100, a line with the transfer rate and the time left, and a Cancel
// button. The program has one; it holds the progress position and the
// cancel request that the transfer loops read.
#ifndef LUMETTA_TRANSFER_PROGRESS_H
#define LUMETTA_TRANSFER_PROGRESS_H

#include <QDialog>

#include <cstddef>

class QLabel;
class QProgressBar;
class QPushButton;

class CTransferProgress : public QDialog {
    Q_OBJECT

public:
    explicit CTransferProgress(QWidget* parent = nullptr);

    // Opens the window at position 0 with the cancel request cleared, centred on the screen.
    void start();
    // Which photo of how many is being fetched ("Photo 2 of 5"), shown above the bar until the
    // window closes.
    void setPhotoNumber(int photo, int photos);
    QString photoText() const;
    // Stores the position (kept inside 0..100) and shows it at once.
    void setPosition(int position);
    int position() const;
    // The block in transfer, 1-based, of the photo's `blocks`, as the line below counts them.
    void setBlockNumber(int block, int blocks);
    // Shows which of the photo's blocks is in transfer, the rate and the photo's time left.
    void setBlockProgress(std::size_t received, std::size_t size, double bytesPerSecond,
                          double secondsLeft);
    // The line of setBlockProgress ("Block 2 of 3 at 11.2 KB/s, 5 s left"); empty before a
    // block reports.
    QString rateText() const;
    void finish();

    // Set by Cancel (also Escape and closing the window), cleared by start() and clearCancel().
    bool cancelRequested() const { return cancel_; }
    void clearCancel() { cancel_ = false; }

    QPushButton* cancelButton() const { return cancelButton_; }

public slots:
    // Cancel, Escape and the window's close button: the transfer ends at its next check; the
    // window stays until the transfer closes it.
    void reject() override;

private:
    // Centres the window on the screen its parent is on (the primary screen without a parent).
    void centreOnScreen();

    QLabel* text_;
    QLabel* photo_;
    QProgressBar* bar_;
    QLabel* rate_;
    QPushButton* cancelButton_;
    bool cancel_ = false;
    int block_ = 0;
    int blocks_ = 0;
};

// The line of setPhotoNumber: "Photo 2 of 5"; empty when photos is 0 or less.
QString transferPhotoText(int photo, int photos);

// The line of setBlockProgress, as a plain function: the block of the photo's blocks the bar
// counts ("Block 2 of 3"), or the block's sizes in KB (1024 bytes) when no block number is
// known; the rate with one decimal, the time left in whole seconds rounded up, shown until the
// block is in; the rate and time are left out while they are not known (zero or negative).
QString transferRateText(int block, int blocks, std::size_t received, std::size_t size,
                         double bytesPerSecond, double secondsLeft);

#endif
