// The dice bet in the browser: a stake that is no whole number ("<b>1</b>", "1,000") does
// nothing and reaches the page as no markup; every roll's outcome matches the dice shown (a
// double pays four times the stake, anything else loses it); a stake of all the money that
// loses leaves nothing.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, ContentJson, Control, CreatePlayer, Eventually, GameSuite, MessageText, Money, Obj, OpenTab,
  Popup, Screenshot, ContentLayout } from './support.mjs';

const game = GameSuite();
const MANAGER = (function find(node) {
  if (!node || typeof node !== 'object') return null;
  if (node.type === 'DiceController') return node;
  for (const value of Object.values(node)) {
    const found = find(value);
    if (found) return found;
  }
  return null;
})(ContentLayout().root);
const FACES = MANAGER.diceSprites;

function SavedMoney(page, money) {
  return page.addInitScript((money) => {
    if (localStorage.getItem('lifelong:money') === null) localStorage.setItem('lifelong:money', `f:${money}`);
  }, money);
}

async function OpenDice(page) {
  await OpenTab(page, 'BusinessTab');
  await Obj(page, 'SectionBar', 'DiceSectionButton').tap();
  await Obj(page, 'DiceSection').waitFor({ state: 'visible' });
}

async function Dice(page) {
  const face = async (name) => FACES.indexOf((await Obj(page, 'DiceBoard', name).textContent()).trim());
  return [await face('Dice1'), await face('Dice2')];
}

// Types the stake and throws; answers the pop-up shown, or null when none came.
async function Throw(page, stake) {
  await Control(page, 'BetRow', 'BetValueText').fill(stake);
  await Obj(page, 'BetRow', 'RollDiceButton').tap();
  return Popup(page);
}

// Whether a die is still turning.
const Rolling = (page) => Obj(page, 'DiceBoard').evaluate((board) =>
  board.getAnimations({ subtree: true }).some((a) => a.playState === 'running'));

// One throw of `stake` and what it did: the faces shown, the message and the money before and
// after. The outcome is told when the dice have stopped, never while they roll.
async function Roll(page, stake) {
  const before = await Money(page);
  const shown = await Throw(page, String(stake));
  assert.equal(await Rolling(page), false, 'the outcome was shown while the dice were still rolling');
  const dice = await Dice(page);
  await ClosePopup(page);
  return { before, after: await Money(page), dice, shown };
}

function AssertOutcome(roll, stake) {
  const [first, second] = roll.dice;
  assert.ok(first >= 0 && second >= 0, `the dice show faces that are not dice: ${roll.dice}`);
  if (first === second) {
    assert.equal(roll.shown.header, MessageText('Congratulations_LN'), `a double ${roll.dice} was not a win`);
    assert.ok(roll.shown.message.startsWith(MessageText('YouWin_LN')), roll.shown.message);
    assert.equal(roll.after, roll.before + 3 * stake, `a double of ${stake} did not pay four times the stake`);
  } else {
    assert.equal(roll.shown.header, MessageText('AhNo_LN'), `the dice ${roll.dice} won`);
    assert.equal(roll.shown.message, MessageText('YouLose_LN'));
    assert.equal(roll.after, roll.before - stake, `a loss of ${stake} took ${roll.before - roll.after}`);
  }
}

describe('dice', () => {
  test('a stake that is not a whole number does nothing and shows no markup', async () => {
    const page = await game.Open();
    await CreatePlayer(page);
    await OpenDice(page);
    const money = await Money(page);
    const dice = await Dice(page);
    for (const stake of ['<b>1</b>', '1,000', '1.5']) {
      await Control(page, 'BetRow', 'BetValueText').fill(stake);
      await Obj(page, 'BetRow', 'RollDiceButton').tap();
      await page.waitForTimeout(300);
      assert.equal(await Obj(page, 'ErrorObject').isVisible(), false, `"${stake}" showed a message`);
      assert.equal(await Money(page), money, `"${stake}" changed the money`);
      assert.deepEqual(await Dice(page), dice, `"${stake}" rolled the dice`);
      assert.equal(await Control(page, 'BetRow', 'BetValueText').inputValue(), stake, 'the stake field lost what was typed');
      assert.equal(await page.locator('#game b, #game script').count(), 0, `"${stake}" reached the page as markup`);
    }
    // An empty field is refused with the invalid-value message.
    const refused = await Throw(page, '');
    assert.equal(refused.header, MessageText('InvalidValue_LN'));
    assert.equal(refused.message, MessageText('PleaseEnterValue_LN'));
    await ClosePopup(page);
    assert.equal(await Money(page), money);
    AssertNoTrouble(page);
  });

  test('every roll matches the dice shown until a double pays four times the stake', async () => {
    const page = await game.Open();
    await CreatePlayer(page);
    await OpenDice(page);
    let won = false;
    for (let throws = 0; !won && throws < 60; throws++) {
      const roll = await Roll(page, 10);
      AssertOutcome(roll, 10);
      won = roll.dice[0] === roll.dice[1];
      if (won) assert.equal(Amount(roll.shown.message.slice(MessageText('YouWin_LN').length)), 40, roll.shown.message);
    }
    assert.ok(won, 'sixty throws without a double');
    await Screenshot(page, 'dice');
    AssertNoTrouble(page);
  });

  test('a stake of all the money that loses leaves none', async () => {
    const page = await game.Open({ beforeLoad: (p) => SavedMoney(p, 5) });
    await CreatePlayer(page);
    await OpenDice(page);
    // A double quadruples the money, so the next stake is all of it again.
    for (let throws = 0; throws < 20; throws++) {
      const stake = await Money(page);
      const roll = await Roll(page, stake);
      AssertOutcome(roll, stake);
      if (roll.dice[0] !== roll.dice[1]) break;
    }
    await Eventually(async () => (await Money(page)) === 0, 'a lost stake of all the money left some');
    assert.equal(await Obj(page, 'BetRow', 'RollDiceButton').isDisabled(), false);
    AssertNoTrouble(page);
  });
});
