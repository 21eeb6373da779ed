// The form's fields: the core's table of a case file's values (valoresDoCaso,
// extrasDoCaso: the keys, their order, their types, which are lengths, the
// case file's comments, the extras' limits) joined with what is the page's
// own: the groups, the labels, the units shown, the ranges and what each
// value means (from the README's table of the case file).

export const GRUPOS = [
  ['caso', 'Caso'],
  ['ar', 'Ar'],
  ['varredura', 'Varredura'],
  ['nariz', 'Nariz'],
  ['corpo', 'Corpo'],
  ['aletas', 'Aletas'],
  ['secao_m', 'Seção M'],
  ['base', 'Base'],
  ['tubo_guia', 'Tubo-guia'],
  ['estopim', 'Estopim'],
];

// By the core's key. unidade: shown when the value is no length (lengths
// show the unit of value 2). faixa: the range the form shows; min/max (when
// given) mark values outside it, which the program still computes.
const DA_PAGINA = {
  nome: { grupo: 'caso', rotulo: 'Nome do caso',
    faixa: 'até 100 caracteres, sem / \\ : \'',
    descricao: 'Nomeia todos os arquivos de resultado (Curva_N.txt, N.txt, Componentes_N.csv...).' },
  unidade: { grupo: 'caso', rotulo: 'Unidade de comprimento',
    faixa: '1 mm, 2 pés, 3 polegadas',
    opcoes: [['1', '1 – milímetros'], ['2', '2 – pés'], ['3', '3 – polegadas']],
    descricao: 'Unidade dos 15 comprimentos marcados com L; outro valor vale como milímetros.' },
  temperatura: { grupo: 'ar', rotulo: 'Temperatura do ar', unidade: '°C',
    faixa: '-60 a 60', min: -60, max: 60,
    descricao: 'Temperatura do ar em graus Celsius.' },
  pressao: { grupo: 'ar', rotulo: 'Pressão do ar', unidade: 'kPa',
    faixa: '> 0 (101,325 ao nível do mar)', min: 0, minExclusivo: true,
    descricao: 'Pressão do ar em quilopascals (101.325 ao nível do mar).' },
  re_corpo: { grupo: 'ar', rotulo: 'Reynolds de transição do corpo',
    faixa: '> 0, p.ex. 5e5', min: 0, minExclusivo: true,
    descricao: 'Onde a camada-limite do nariz e do corpo fica turbulenta, p.ex. 5e5.' },
  re_aletas: { grupo: 'ar', rotulo: 'Reynolds de transição das aletas',
    faixa: '> 0, p.ex. 5e5', min: 0, minExclusivo: true,
    descricao: 'O mesmo para as aletas.' },
  mach_max: { grupo: 'varredura', rotulo: 'Mach máximo',
    faixa: '> 0; acima de 10/3 o atrito fica negativo', min: 0, minExclusivo: true, max: 10 / 3,
    descricao: 'O último passo da varredura.' },
  passos: { grupo: 'varredura', rotulo: 'Número de passos',
    faixa: '1 a 2147483647; 0 ou menos: nenhum passo', min: 1,
    descricao: 'A varredura vai de Mach máximo/passos até o Mach máximo em passos iguais; 0 ou menos: nenhum passo.' },
  forma_nariz: { grupo: 'nariz', rotulo: 'Forma do nariz',
    faixa: '1 a 4',
    opcoes: [['1', '1 – elipsoide'], ['2', '2 – ogiva tangente'], ['3', '3 – cone'], ['4', '4 – paraboloide']],
    descricao: '1 elipsoide, 2 ogiva tangente, 3 cone, 4 paraboloide.' },
  comprimento_nariz: { grupo: 'nariz', rotulo: 'Comprimento do nariz',
    faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Comprimento do nariz.' },
  diametro_nariz: { grupo: 'nariz', rotulo: 'Diâmetro do nariz',
    faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Diâmetro na base do nariz.' },
  comprimento_corpo: { grupo: 'corpo', rotulo: 'Comprimento do corpo',
    faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Comprimento do corpo.' },
  diametro_corpo: { grupo: 'corpo', rotulo: 'Diâmetro do corpo',
    faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Diâmetro do corpo.' },
  aletas: { grupo: 'aletas', rotulo: 'Número de aletas',
    faixa: '≥ 0 (pode ser real: é um fator)', min: 0,
    descricao: 'Pode ser um número real: é um fator.' },
  perfil: { grupo: 'aletas', rotulo: 'Perfil das aletas',
    faixa: '0 ou 1 (o perfil 1 só abaixo de Mach 1)',
    opcoes: [['0', '0 – bordo de ataque rombudo'], ['1', '1 – bordo de ataque arredondado']],
    descricao: '0 bordo de ataque rombudo e base inteira no bordo de fuga; 1 bordo de ataque arredondado e metade da pressão de base (vale só abaixo de Mach 1).' },
  espessura: { grupo: 'aletas', rotulo: 'Espessura das aletas',
    faixa: '≥ 0', min: 0, descricao: 'Espessura das aletas.' },
  corda_raiz: { grupo: 'aletas', rotulo: 'Corda na raiz',
    faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Corda das aletas junto ao corpo.' },
  corda_ponta: { grupo: 'aletas', rotulo: 'Corda na ponta',
    faixa: '≥ 0', min: 0, descricao: 'Corda das aletas na ponta.' },
  envergadura: { grupo: 'aletas', rotulo: 'Envergadura',
    faixa: '> 0', min: 0, minExclusivo: true, descricao: 'Envergadura das aletas.' },
  enflechamento: { grupo: 'aletas', rotulo: 'Enflechamento do bordo de ataque',
    faixa: '≥ 0', min: 0,
    descricao: 'Quanto o bordo de ataque na ponta fica atrás do bordo de ataque na raiz, ao longo do corpo.' },
  secao_m: { grupo: 'secao_m', rotulo: 'Seção M',
    faixa: '0 ou 1',
    opcoes: [['0', '0 – sem seção M'], ['1', '1 – com seção M']],
    descricao: '1 o foguete tem uma seção M (uma seção de comprimento e diâmetro próprios), 0 nenhuma.' },
  comprimento_m: { grupo: 'secao_m', rotulo: 'Comprimento da seção M',
    faixa: '≥ 0', min: 0, descricao: 'Comprimento da seção M.' },
  diametro_m: { grupo: 'secao_m', rotulo: 'Diâmetro da seção M',
    faixa: '≥ 0', min: 0, descricao: 'Diâmetro da seção M.' },
  exclusao_base: { grupo: 'base', rotulo: 'Exclusão de área da base',
    faixa: '0 ou outro valor',
    descricao: '0 toda a base dá arrasto de base; outro valor: uma área da base (p.ex. a tubeira do motor) é excluída.' },
  diametro_excluido: { grupo: 'base', rotulo: 'Diâmetro excluído da base',
    faixa: '≥ 0', min: 0, descricao: 'Diâmetro da área excluída da base.' },
  tubo_guia: { grupo: 'tubo_guia', rotulo: 'Tubo-guia',
    faixa: '1 sim, outro valor não',
    descricao: '1 o foguete tem tubo-guia, outro valor nenhum.' },
  diametro_tubo: { grupo: 'tubo_guia', rotulo: 'Diâmetro externo do tubo-guia',
    faixa: '≥ 0', min: 0, descricao: 'Diâmetro externo do tubo-guia.' },
  parede_tubo: { grupo: 'tubo_guia', rotulo: 'Espessura da parede do tubo-guia',
    faixa: '≥ 0', min: 0, descricao: 'Espessura da parede do tubo-guia.' },
  comprimento_tubo: { grupo: 'tubo_guia', rotulo: 'Comprimento do tubo-guia',
    faixa: '≥ 0', min: 0, descricao: 'Comprimento do tubo-guia.' },
  estopim: { grupo: 'estopim', rotulo: 'Estopim',
    faixa: '1 sim, outro valor não',
    descricao: '1 o foguete tem a protuberância do estopim, outro valor nenhuma.' },
  diametro_estopim: { grupo: 'estopim', rotulo: 'Diâmetro do estopim', unidade: 'mm',
    faixa: '≥ 0', min: 0, descricao: 'Em milímetros, seja qual for a unidade de comprimento.' },
  comprimento_estopim: { grupo: 'estopim', rotulo: 'Comprimento do estopim', unidade: 'mm',
    faixa: '≥ 0', min: 0, descricao: 'Em milímetros, seja qual for a unidade de comprimento.' },
};

// The optional `chave = valor` lines after the 32nd value, which only the
// modern model reads, by the core's key; their range is the core's.
const DOS_EXTRAS = {
  nariz: { rotulo: 'Forma do nariz (modelo moderno)',
    descricao: 'Forma do nariz para o modelo moderno; sem ela vale o valor 9.' },
  expoente_nariz: { rotulo: 'Expoente n do nariz de forma 7',
    descricao: 'O expoente n do nariz de forma 7.' },
  secao_aletas: { rotulo: 'Seção das aletas (modelo moderno)',
    descricao: 'Seção das aletas para o modelo moderno; sem ela vale o valor 15.' },
  chanfro_aletas: { rotulo: 'Comprimento do chanfro das aletas',
    descricao: 'Comprimento do chanfro das aletas.' },
  cauda_comprimento: { rotulo: 'Comprimento da cauda cônica',
    descricao: 'Comprimento da cauda cônica (boattail) atrás do corpo.' },
  cauda_diametro: { rotulo: 'Diâmetro posterior da cauda cônica',
    descricao: 'Diâmetro no fim da cauda cônica.' },
  rugosidade: { rotulo: 'Rugosidade da superfície', unidade: 'µm',
    descricao: 'Rugosidade da superfície em micrômetros; sem ela e sem acabamento, vale a pintura comum (60 µm).' },
  acabamento: { rotulo: 'Acabamento da superfície',
    descricao: 'O acabamento pelo nome, em vez da rugosidade: sem um e outro, o modelo moderno toma pintura_comum, a de um foguete amador pintado.' },
};

// The 32 values in file order and the extras in the order a case file
// writes them; empty until montarCampos, once the core has loaded.
export const CAMPOS = [];
export const EXTRAS = [];

// A label here for a key the core does not have is a mistake of the page:
// it stops the page rather than show a field no case file holds.
function exigirChavesDoNucleo(daPagina, doNucleo) {
  const chaves = new Set(doNucleo.map((valor) => valor.chave));
  for (const chave of Object.keys(daPagina)) {
    if (!chaves.has(chave)) throw new Error(`campos.js: rótulo para a chave "${chave}", que o núcleo não tem`);
  }
}

// The range of an extra, from the core's limits.
function faixaDosLimites({ minimo, minimoExcluido, maximo, nomes }) {
  if (nomes) return '';
  if (Number.isFinite(maximo)) return `${minimo} a ${maximo}`;
  return `${minimoExcluido ? '>' : '≥'} ${minimo}`;
}

// Joins the core's table ({valores, extras}: valoresDoCaso, extrasDoCaso)
// with the page's own. A value the page has no label for still shows, with
// the core's name, in the group of the value before it.
export function montarCampos({ valores, extras }) {
  exigirChavesDoNucleo(DA_PAGINA, valores);
  exigirChavesDoNucleo(DOS_EXTRAS, extras);
  let grupo = GRUPOS[0][0];
  for (const valor of valores) {
    const daPagina = DA_PAGINA[valor.chave] ?? { grupo, rotulo: valor.nome };
    grupo = daPagina.grupo;
    CAMPOS.push({ ...daPagina, ...valor });
  }
  for (const extra of extras) {
    const daPagina = DOS_EXTRAS[extra.chave] ?? { rotulo: extra.nome };
    EXTRAS.push({ ...daPagina, ...extra, faixa: faixaDosLimites(extra) });
  }
}

// The unit of the lengths, by value 2: anything but 2 and 3 is millimetres.
export function unidadeDeComprimento(codigo) {
  return { 2: 'pés', 3: 'pol' }[String(codigo).trim()] ?? 'mm';
}

// Millimetres per unit of value 2.
export function milimetrosPorUnidade(codigo) {
  return { 2: 304.8, 3: 25.4 }[String(codigo).trim()] ?? 1;
}
