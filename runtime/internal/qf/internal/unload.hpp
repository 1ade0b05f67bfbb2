#pragma once
// How the loader closes a module: everything a stopped domain registered
// with the runtime is dropped before its code is unmapped. Internal to the
// runtime: games build without this folder on their include path.
namespace qf {

class Domain;
class Stage;

// Its timers, posted work and pollers on the loop.
void dropLoopWorkOf(const Domain* domain);
// Its listeners, on every dispatcher.
void dropListenersOf(const Domain* domain);
// Tweens it made, and tweens of objects that are gone.
void dropTweensOf(const Domain* domain);
// HTTP requests whose callbacks belong to it.
void cancelRequestsOf(const Domain* domain);
// The stage's references to objects that are gone (hover, press, focus,
// drag). Releasing the last one frees the object's control block, whose
// code may live in the module.
void forgetGoneObjects(Stage& stage);

} // namespace qf
