// notice.js: what the page tells the player below the game, one word for
// each topic (the storage, a file loaded, the other tabs, a failed load). A
// new word on a topic replaces the old one, and a topic that no longer
// applies is cleared, so nothing stale stays. A word may offer one action.

export const qbxNotice = (() => {
  const element = document.getElementById('message');
  const topics = new Map();   // topic -> { text, isError, action: { label, run } }

  function render() {
    element.replaceChildren();
    let anyError = false;
    for (const [topic, { text, isError, action }] of topics) {
      const line = document.createElement('span');
      line.className = 'notice';
      line.dataset.topic = topic;
      line.textContent = text;
      if (action) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = action.label;
        button.addEventListener('click', action.run);
        line.append(' ', button);
      }
      element.append(line);
      anyError = anyError || isError;
    }
    element.classList.toggle('error', anyError);
  }

  return {
    tell(topic, text, isError = false, action = null) {
      topics.delete(topic);   // the newest word last
      topics.set(topic, { text, isError, action });
      render();
    },
    clear(topic) {
      if (topics.delete(topic)) render();
    },
    text: (topic) => (topics.has(topic) ? topics.get(topic).text : ''),
  };
})();
