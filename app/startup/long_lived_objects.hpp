#pragma once
// The objects that live from start-up to the end of the process: global state, catalogues, song
// library, sound, the scene loader, sharing and the service layers. Created once, in the scene
// that is current when Create runs, and kept across every scene change.
namespace zen {

class LongLivedObjects {
public:
    /// Creates whatever does not exist yet (a second call adds nothing). The song library is not
    /// loaded here: start-up loads it while the loader's cover is black.
    static void Create();
};

}  // namespace zen
