#pragma once
// The on-screen dialog of an outside service (an ad playing, the store's
// review sheet). The game's UI draws the pending one and reports how the
// player ended it; until then the service waits.
#include <string_view>

namespace eng {

enum class ServiceDialogKind { None, RewardedVideoA, RewardedVideoB, Review };

// How the player ended a dialog. For ads: watched to the end, closed early,
// or watched and tapped through to the advertiser. The review sheet treats
// every answer as "closed".
enum class DialogAnswer { Completed, Skipped, ClickedThrough };

namespace ServiceDialog {
// The dialog waiting for the player, or None.
ServiceDialogKind Pending();
// A line for the dialog's title ("Rewarded video", "Rate this game").
std::string_view Title(ServiceDialogKind kind);
// Ends the pending dialog; its service reports at the next input step.
void Finish(DialogAnswer answer);
}  // namespace ServiceDialog

}  // namespace eng
