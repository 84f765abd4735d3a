#pragma once

#include "app/LiveVideoPeers.h"

#include <QString>

#include <memory>

class TMainForm;
class TTntToolButton;

// The compare bar under the live video: a picture (the view picture or a file) laid over
// the video whole and half transparent or split against it, and whether a snapshot takes
// the frame as shown.
class CompareToolBar {
public:
    explicit CompareToolBar(TMainForm& form);
    ~CompareToolBar();

    LiveVideoPeers& peers() { return *peers_; }
    void setPeers(std::unique_ptr<LiveVideoPeers> peers);

    // What a snapshot passes to the camera view: 1 while the combined frame is to be taken,
    // and the compare mode (a CompareMode code).
    int SnapCombineFlag() const { return snapCombineFlag; }
    int CompareMode() const { return compareMode; }
    // A compare picture was chosen since start (the mode buttons work from then on).
    bool CompareImageAssigned() const { return compareImageAssigned; }
    const QString& CompareImageFile() const { return compareImageFile; }
    float CompareTransparency() const { return compareTransparency; }
    // The source chosen last: the view picture or a file.
    enum Source { ViewPicture, PictureFile };
    Source LastCompareSource() const { return lastCompareSource; }

    void AssignWindowsImageClick();
    void AssignFileClick();
    // Mode 0: the whole picture blended over the video; 1-4: split left-right, right-left,
    // top-bottom, bottom-top.
    void ModeClick(int mode);
    void SideRatioSBChange();
    void TransparentSBChange();
    void knockoutColorClick();
    void CombineNoneClick();
    // Takes the compare picture off the video and releases the mode buttons; the file, mode,
    // split and transparency stay for the next time.
    void Reset();
    // The bar is left: the picture goes, and so does a chosen source.
    void ResetOnLeave();

private:
    // The other source's picture goes and its button comes up.
    void ReleaseSource(TTntToolButton* source);
    // The chosen picture shown whole, as if the user had pressed the whole-picture mode.
    void StartComparing(Source source);
    bool AnyModeDown() const;
    void ReleaseModes();

    TMainForm& form;
    std::unique_ptr<LiveVideoPeers> peers_;
    int snapCombineFlag = 0;
    int compareMode = 0;
    bool compareImageAssigned = false;
    QString compareImageFile;
    float compareTransparency = 0.5f;
    Source lastCompareSource = ViewPicture;
};
