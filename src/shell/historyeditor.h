#pragma once
// What a design's history asks of the editor it records; the editor window answers it, and the history
// knows the editor by nothing else.
#include "shell/designstate.h"

class QObject;

namespace kvr {

class DesignHistory;
class DesignModel;

// What a history asks of the editor it records (the editor window is one): its design as it stands and
// given back, its model, whether it is applying a card file, and word of each step recorded.
class HistoryEditor {
public:
    // The editor as an object: the history forgets it when it is destroyed.
    virtual QObject* historyObject() = 0;
    virtual void setHistory(DesignHistory* history) = 0;
    virtual bool loading() const = 0;
    virtual DesignModel* model() const = 0;
    virtual DesignState designState() = 0;
    virtual void restoreDesign(const DesignState& state) = 0;
    // A step has been recorded.
    virtual void stepRecorded() = 0;

protected:
    ~HistoryEditor() = default;
};

} // namespace kvr
