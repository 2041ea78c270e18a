/*
 * Turns the file named by an application constant into a pop-up time and a list of entries that
 * trophies can be built from. Each early return logs a line and hands back what was gathered so
 * far, so the caller gets a usable description, perhaps an empty one.
 */
#include "game/shell/TrophyDescription.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"

TrophyDescription ReadTrophyDescription()
{
    TrophyDescription description;
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const std::string path = constants ? constants->GetString("TROPHY_DESCRIPTION_PATH") : std::string();
    if (path.empty()) {
        Qor2::DebugPrintf("No trophy description is named (\"TROPHY_DESCRIPTION_PATH\"); there are no trophies\n");
        return description;
    }
    Qor2::PropertyStore store;
    if (!store.LoadValidFile(path)) {
        Qor2::DebugPrintf("The trophy description %s cannot be read; there are no trophies\n", path.c_str());
        return description;
    }
    if (store.HasProperty("POPUP_TIME"))
        description.popupTime = Qor2::StringToInt(store.GetPropertyString("POPUP_TIME"));
    // The pop-up time is already stored here, so a file without the list still keeps its own time.
    const boost::shared_ptr<Qor2::PropertyVector> trophies = store.GetPropertyVector("TROPHIES");
    if (!trophies) {
        Qor2::DebugPrintf("The trophy description %s has no list \"TROPHIES\"; there are no trophies\n", path.c_str());
        return description;
    }
    for (int32_t i = 0; i < trophies->GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> entry = trophies->GetItemNode(i);
        // Default keys are built from the name. Skipping closes the gap: if entry 1 of 0 to 2 is
        // dropped, entry 2 ends up at index 1.
        if (!entry || !entry->HasProperty("name")) {
            Qor2::DebugPrintf("Trophy %d of %s has no \"name\" and is skipped\n", i, path.c_str());
            continue;
        }
        description.entries.push_back(entry);
    }
    return description;
}
