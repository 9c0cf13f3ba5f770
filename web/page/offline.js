// Offline and installable: the service worker (sw.js, which caches the
// whole folder under the build's version) is registered once the first
// screen is there, so that it takes nothing from the page's start. When a
// new build takes over while a program runs, the page says so and "Start
// again" loads the new build whole.
let newBuild = false;

export function registerWorker(say) {
  if (!('serviceWorker' in navigator)) return;
  // The first worker to take over (at the first visit) is this build's.
  let controlled = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (controlled) {
      newBuild = true;
      say();
    }
    controlled = true;
  });
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`No offline copy: ${error}`));
}

// Whether a newer build than the one running has taken over.
export const newBuildWaiting = () => newBuild;
