// The page's data folder, /data, kept in the browser's storage for this page (IndexedDB,
// through Emscripten's IDBFS): read in before the program starts, written back whenever the
// program asks (WebDataFolder, after a frame that wrote in it) and when the page is hidden.
// One copy at a time: an ask during a copy makes one more copy after it. Nothing is written
// back before the folder was read in: an empty folder written back would lose what was kept.
// The page's window alone: the workers load this script too, before they know they are ones.
if (typeof window === "object") {
    let readIn = false;
    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
        FS.mkdir("/data");
        FS.mount(IDBFS, {}, "/data");
        addRunDependency("orv-data");
        FS.syncfs(true, function (error) {
            if (error) {
                console.error("The data folder could not be read from the browser's storage: " +
                              error + "; this visit starts with an empty one");
            }
            readIn = true;
            removeRunDependency("orv-data");
        });
    });

    Module.orvKeepData = (function () {
        let copying = false;
        let again = false;
        function keep() {
            if (!readIn) {
                return;
            }
            if (copying) {
                again = true;
                return;
            }
            copying = true;
            FS.syncfs(false, function (error) {
                copying = false;
                if (error) {
                    console.error("The data folder could not be kept in the browser's storage: " +
                                  error);
                }
                if (again) {
                    again = false;
                    keep();
                }
            });
        }
        return keep;
    })();

    document.addEventListener("visibilitychange", function () {
        if (document.visibilityState === "hidden") {
            Module.orvKeepData();
        }
    });
}
