/*
 * Shows why a horse is dismissed: the Dismissal picks a list of screen steps, which is played with
 * the horse's name filled in.
 */
#include "form/dismissals.h"

#include <vector>

#include "form/screen_script.h"

namespace {

// By Dismissal. The class-drop message follows the answer to the class question directly.
const std::vector<ScreenStep> dismissalScreens[] = {
    {step::clear, step::line("It appears that {name} just isn't qualified on form, and"),
     step::line("therefore should be dismissed from further consideration.")},
    {step::blank, step::line("{name} is dropping too much in class, indicating"),
     step::line("that its trainer is trying to dump it.  Therefore it must"),
     step::line("be considered Not Qualified on form.")},
    {step::clear, step::blank, step::line("{name} is a 'Declining Horse', headed downhill, and"),
     step::line("thus is Not Qualified on form.  Therefore it should"),
     step::line("be eliminated from further consideration.")},
};

}  // namespace

// The enum value is the index, so the lists must keep the order of Dismissal: classDrop is 1 and
// picks the second list.
void showDismissal(Console& console, Dismissal dismissal, std::string_view name) {
  showSteps(console, dismissalScreens[static_cast<int>(dismissal)], name);
}
