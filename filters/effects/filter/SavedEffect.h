// What a saved graph keeps of the effects filter after the version field:
// enough for each effect to look the same after loading as before saving.
//
// Every version holds the effect's control id (int32) after the field, or
// nothing at all (the oldest saves). Version 1 appends, as raw little-endian
// fields:
//   control id, parameter                        2 x int32
//   jitter offsets, each -4..4                   10,000 x int8
//   kaleidoscope x, y, x speed, y speed          4 x float32
//   photo frame kept                             int32 0 or 1
//   and when kept: source (int32); the path as a text: its length in UTF-16
//   units (int32), then the units; the resource name and type, each as
//   kind (int32: 0 none, 1 number, 2 text), then the number (int32) or a
//   text.
// Later versions may append more; a reader takes the fields it knows, and
// the control id alone when those are not all there. Versions below 1 (0,
// and negative ones no save writes) are read for the control id alone.
#pragma once

#include <objidl.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ResourceName.h"
#include "kernels/SpatialEffects.h"

namespace lenstint {

constexpr DWORD kSavedEffectVersion = 1;

// How much of the record a stream held.
enum class SavedScope {
    Nothing,    // the version field alone: the current effect stays
    ControlId,  // the control id alone
    Whole,      // every field below
};

struct SavedEffect {
    SavedScope scope = SavedScope::Whole;
    int controlId = 0;
    int parameter = 0;
    std::vector<signed char> jitter;  // kJitterCount offsets
    vimbrel::effects::KaleidoscopeState kaleidoscope;
    bool frameKept = false;
    int frameSource = 0;
    std::wstring framePath;
    CResourceName frameName;
    CResourceName frameType;
};

// The fields after the version field, in one write.
HRESULT WriteSavedEffect(IStream* stream, const SavedEffect& saved);
ULONG SavedEffectBytes(const SavedEffect& saved);

// Reads what a stream of `version` holds after the version field and says
// how much in `scope`. A version 1 stream must hold every field: on any
// failure (a short stream, a value no save writes) the record is left
// unusable and the caller keeps its state.
HRESULT ReadSavedEffect(IStream* stream, int version, SavedEffect& saved);

}  // namespace lenstint
