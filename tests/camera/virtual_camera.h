// The virtual camera (lumetta-vcam) as a test's real peer: started with the given options, it
// serves on a pseudo-terminal whose path it prints first; stopped when the object goes.
#ifndef LUMETTA_TESTS_VIRTUAL_CAMERA_H
#define LUMETTA_TESTS_VIRTUAL_CAMERA_H

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

class VirtualCamera {
public:
    // The program the build made; empty when the virtual camera is not built.
    static QString program();

    // Starts lumetta-vcam with options, plus --dump into a private folder.
    explicit VirtualCamera(const QStringList& options);
    ~VirtualCamera();
    VirtualCamera(const VirtualCamera&) = delete;
    VirtualCamera& operator=(const VirtualCamera&) = delete;

    bool started() const { return !m_path.isEmpty(); }
    // The pseudo-terminal the camera answers on.
    QString path() const { return m_path; }
    // A block exactly as the camera sent it ("index.bin", "photo-1-block0.bin").
    std::vector<std::uint8_t> dumped(const QString& name) const;
    // What the camera logged so far.
    QString log() const;
    // Whether the camera has exited by now (after --hangup-close).
    bool exited(int waitMs);

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_path;
};

#endif
