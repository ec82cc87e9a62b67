#pragma once

// What a widget calls back when something happens to it. The argument is the
// widget's clickData (left clicks), a text field's enterData (Enter) or null.
using Callback = void (*)(void* data);
